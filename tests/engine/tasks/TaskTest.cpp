#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskSystem.h"
#include "engine/tasks/Waits.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

Task<int> Doubled(Task<int> input, std::vector<std::string>* steps) {
    steps->push_back("before");
    int value = co_await input;
    steps->push_back("after");
    co_return value * 2;
}

Task<int> PlusOne(Task<int> input) { co_return co_await input + 1; }

// What an awaiter sees of a task: its value, its failure's message, or "canceled".
Task<std::string> Outcome(Task<int> task) {
    try {
        co_return std::to_string(co_await task);
    } catch (const TaskCanceledError&) {
        co_return "canceled";
    } catch (const std::exception& e) {
        co_return e.what();
    }
}

Task<int> FailAtOnce() {
    throw std::runtime_error("failed at once");
    co_return 0;
}

Task<int> FailAfter(Task<void> wait) {
    co_await wait;
    throw std::runtime_error("failed after a wait");
}

TEST(TaskTest, RunsEagerlyUpToItsFirstWaitAndResumesOnlyFromTheFrameLoop) {
    Engine engine;
    TaskCompletionSource<int> source;
    std::vector<std::string> steps;
    auto task = Doubled(source.GetTask(), &steps);
    EXPECT_EQ(steps, std::vector<std::string>{"before"});

    source.SetResult(21);
    EXPECT_EQ(steps.size(), 1u) << "resumed inside the call that completed the wait";
    EXPECT_FALSE(task.IsCompleted());

    engine.Frame(kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(task.Result(), 42);
}

TEST(TaskTest, AwaitingAFinishedTaskGoesOnWithoutWaiting) {
    // No engine: nothing here ever suspends.
    TaskCompletionSource<int> source;
    source.SetResult(1);
    std::vector<std::string> steps;
    auto task = Doubled(source.GetTask(), &steps);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(task.Result(), 2);
}

TEST(TaskTest, AChainOfAwaitsFinishesWithinOneFrame) {
    Engine engine;
    TaskCompletionSource<int> source;
    auto outer = PlusOne(PlusOne(PlusOne(source.GetTask())));
    source.SetResult(0);
    engine.Frame(kFrame);
    EXPECT_EQ(outer.Result(), 3);
}

TEST(TaskTest, FailuresReachTheAwaiterAndAreNotLogged) {
    struct Case {
        const char* name;
        std::function<Task<int>(Task<void>)> start;
        std::string expected;
    };
    const Case cases[] = {
        {"before the first wait", [](Task<void>) { return FailAtOnce(); }, "failed at once"},
        {"after a wait", [](Task<void> wait) { return FailAfter(std::move(wait)); }, "failed after a wait"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        LogCapture log;
        auto outcome = Outcome(c.start(Delay(0.0f)));
        engine.Frame(kFrame);
        EXPECT_EQ(outcome.Result(), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

TEST(TaskTest, AForgottenTaskFailureIsLoggedAtErrorLevel) {
    Engine engine;
    LogCapture log;
    FailAtOnce().Forget();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "failed at once"));

    TaskCompletionSource<void> gate;
    FailAfter(gate.GetTask()).Forget();
    gate.SetResult();
    EXPECT_FALSE(log.Contains(LogLevel::Error, "failed after a wait"));
    engine.Frame(kFrame);
    EXPECT_EQ(log.Lines(LogLevel::Error), (std::vector<std::string>{"failed at once", "failed after a wait"}));
}

// ---- coroutines that belong to a component -------------------------------------------------------------------

struct Counters {
    int started = 0;
    int resumed = 0;
    int framesFreed = 0;
};

class Worker : public Component {
public:
    Task<int> Hold(Task<int> input, Counters* counters) {
        // Its destructor reads the component: it must run while the component's memory is still there.
        struct Local {
            Worker* owner;
            Counters* counters;
            ~Local() {
                ++owner->localsFreed;
                ++counters->framesFreed;
            }
        } local{this, counters};
        ++counters->started;
        int value = co_await input;
        ++counters->resumed;
        co_return value;
    }
    int localsFreed = 0;
};

class Model {
public:
    Task<int> Hold(Task<int> input, Counters* counters) {
        ++counters->started;
        int value = co_await input;
        ++counters->resumed;
        co_return value;
    }
};

TEST(TaskTest, AMemberCoroutineOfADestroyedComponentIsFreedAndNeverResumed) {
    const std::pair<const char*, bool> cases[] = {{"the component is destroyed", false},
                                                  {"its object is destroyed", true}};
    for (const auto& [name, destroyObject] : cases) {
        SCOPED_TRACE(name);
        Engine engine;
        auto* worker = GameObject::Create("Worker")->AddComponent<Worker>();
        TaskCompletionSource<int> source;
        Counters counters;
        auto task = worker->Hold(source.GetTask(), &counters);
        auto outcome = Outcome(task);
        engine.Frame(kFrame);

        Object::Destroy(destroyObject ? static_cast<Object*>(worker->gameObject()) : worker);
        source.SetResult(7);
        engine.Frame(kFrame);

        EXPECT_EQ(counters.started, 1);
        EXPECT_EQ(counters.resumed, 0);
        EXPECT_EQ(counters.framesFreed, 1);
        EXPECT_EQ(task.Status(), TaskStatus::Canceled);
        EXPECT_EQ(outcome.Result(), "canceled");
        EXPECT_EQ(engine.System<TaskSystem>().LiveFrameCount(), 0u);
    }
}

TEST(TaskTest, ASceneUnloadFreesItsCoroutinesAndPlainOnesRunOn) {
    Engine engine;
    Worker* worker = nullptr;
    engine.SetSceneLoader([&](Engine&, const std::string&) {
        worker = GameObject::Create("Worker")->AddComponent<Worker>();
    });
    engine.LoadSceneNow("First");
    TaskCompletionSource<int> source;
    Counters bound;
    Counters plain;
    Model model;
    auto boundTask = worker->Hold(source.GetTask(), &bound);
    auto plainTask = model.Hold(source.GetTask(), &plain);

    engine.LoadSceneNow("Second");
    EXPECT_EQ(bound.framesFreed, 1);
    EXPECT_EQ(boundTask.Status(), TaskStatus::Canceled);

    source.SetResult(5);
    engine.Frame(kFrame);
    EXPECT_EQ(bound.resumed, 0);
    EXPECT_EQ(plainTask.Result(), 5);
}

TEST(TaskTest, ShuttingTheEngineDownFreesEveryWaitingFrameWithoutResumingIt) {
    TaskCompletionSource<int> source;  // outlives the engine
    Counters bound;
    Counters plain;
    Model model;
    Task<int> plainTask;
    {
        Engine engine;
        auto* worker = GameObject::Create("Worker")->AddComponent<Worker>();
        worker->Hold(source.GetTask(), &bound).Forget();
        plainTask = model.Hold(source.GetTask(), &plain);
        engine.Frame(kFrame);
    }
    EXPECT_EQ(bound.framesFreed, 1);
    EXPECT_EQ(plainTask.Status(), TaskStatus::Canceled);
    source.SetResult(1);
    EXPECT_EQ(bound.resumed + plain.resumed, 0);
}

}  // namespace
}  // namespace engine
