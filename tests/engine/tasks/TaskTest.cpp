/*
 * Checks how coroutine tasks start, suspend, resume, fail and are freed, with the engine's frame
 * loop as the place where waiting ones go on. The first tests follow values and failures along
 * chains of awaits, mostly using a TaskCompletionSource as a gate that the test opens by hand. The
 * later ones tie coroutines to components, then destroy the component, unload the scene or shut
 * the engine down. Counters and a shared trail of events show whether a suspended frame was freed,
 * and whether that happened before its component's memory went.
 */
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskSystem.h"
#include "engine/tasks/Waits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

Task<int> Doubled(Task<int> input, std::vector<std::string>* steps) {
    // The two entries mark the code on either side of the wait, so a test can tell how far the
    // coroutine has come without asking the task.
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
    // Not reached, but it makes the function a coroutine. Without it the exception would leave the
    // call itself instead of being stored in the task.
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
    // SetResult marks the awaiter as ready to go on but runs none of its code, so the caller of
    // SetResult can't be re-entered by it.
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
    // Each link waits for the one inside it. All three must resume in the same frame, giving 0 + 1
    // + 1 + 1 = 3; one link per frame would leave the outer task pending.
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
        // The zero delay still needs a frame, so the second case really fails after suspending.
        // The first case ignores the delay and fails before any frame runs.
        auto outcome = Outcome(c.start(Delay(0.0f)));
        engine.Frame(kFrame);
        EXPECT_EQ(outcome.Result(), c.expected);
        // The awaiter has received the failure, so logging it as well would report it twice.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

TEST(TaskTest, AForgottenTaskFailureIsLoggedAtErrorLevel) {
    Engine engine;
    LogCapture log;
    // Nobody can await a forgotten task, so the log is where its failure shows. This one has
    // already failed when Forget is called and is logged without a frame.
    FailAtOnce().Forget();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "failed at once"));

    TaskCompletionSource<void> gate;
    FailAfter(gate.GetTask()).Forget();
    gate.SetResult();
    // Opening the gate doesn't resume the coroutine, so its failure can't have happened yet. The
    // next frame resumes it and adds the second line.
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
    // The local is built before the wait, so its destructor runs both when the coroutine finishes
    // and when its frame is freed while suspended. A frame dropped in mid-wait therefore shows as
    // one start, no resume and one free.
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

// The same coroutine on a class that is not a component: the engine has no lifetime to tie it to,
// so it serves as the plain counterpart of Worker. It doesn't count freed frames.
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
        // A second coroutine awaits the first, to show that cancellation reaches an awaiter
        // instead of leaving it waiting for ever.
        auto outcome = Outcome(task);
        engine.Frame(kFrame);

        // The cast gives both branches of the conditional the common type Object*.
        Object::Destroy(destroyObject ? static_cast<Object*>(worker->gameObject()) : worker);
        // The source is completed after the Destroy call but before the next frame. A coroutine
        // resumed now would run on a component that is going away, so destruction must win over
        // the result.
        source.SetResult(7);
        engine.Frame(kFrame);

        EXPECT_EQ(counters.started, 1);
        EXPECT_EQ(counters.resumed, 0);
        EXPECT_EQ(counters.framesFreed, 1);
        EXPECT_EQ(task.Status(), TaskStatus::Canceled);
        EXPECT_EQ(outcome.Result(), "canceled");
        // Counts the awaiting Outcome coroutine too: it must have finished and released its frame
        // as well.
        EXPECT_EQ(engine.System<TaskSystem>().LiveFrameCount(), 0u);
    }
}

TEST(TaskTest, ASceneUnloadFreesItsCoroutinesAndPlainOnesRunOn) {
    Engine engine;
    Worker* worker = nullptr;
    engine.SetSceneLoader([&](Engine&, const std::string&) {
        // Runs on both loads, so after the second one this pointer names a new component. The
        // bound coroutine has to be started before that.
        worker = GameObject::Create("Worker")->AddComponent<Worker>();
    });
    engine.LoadSceneNow("First");
    TaskCompletionSource<int> source;
    Counters bound;
    Counters plain;
    Model model;
    auto boundTask = worker->Hold(source.GetTask(), &bound);
    // Both coroutines wait on the same source, so the one difference between them is whether their
    // object is a component.
    auto plainTask = model.Hold(source.GetTask(), &plain);

    engine.LoadSceneNow("Second");
    // No frame has run since the load: the unload itself must free the bound coroutine.
    EXPECT_EQ(bound.framesFreed, 1);
    EXPECT_EQ(boundTask.Status(), TaskStatus::Canceled);

    source.SetResult(5);
    engine.Frame(kFrame);
    EXPECT_EQ(bound.resumed, 0);
    EXPECT_EQ(plainTask.Result(), 5);
}

TEST(TaskTest, ShuttingTheEngineDownFreesEveryWaitingFrameWithoutResumingIt) {
    // Declared before the engine's block, so it can still be completed when the frames that waited
    // on it are gone.
    TaskCompletionSource<int> source;  // outlives the engine
    Counters bound;
    Counters plain;
    Model model;
    Task<int> plainTask;
    {
        Engine engine;
        auto* worker = GameObject::Create("Worker")->AddComponent<Worker>();
        // The bound task is forgotten, so its counters are the remaining evidence of what became
        // of it.
        worker->Hold(source.GetTask(), &bound).Forget();
        plainTask = model.Hold(source.GetTask(), &plain);
        engine.Frame(kFrame);
    }
    EXPECT_EQ(bound.framesFreed, 1);
    // Model doesn't count freed frames, so the plain coroutine is judged by the status of its
    // task, which stays readable after the engine is gone.
    EXPECT_EQ(plainTask.Status(), TaskStatus::Canceled);
    // The source must no longer hold on to the freed frames, or this call would try to resume
    // them.
    source.SetResult(1);
    EXPECT_EQ(bound.resumed + plain.resumed, 0);
}

// ---- frames started in a component's last steps ---------------------------------------------------------------

// Records when its frames start and are freed, and when its own memory goes, into one shared list.
class Keeper : public Component {
public:
    ~Keeper() override { Trail().push_back("component freed"); }
    // The list is static because its last entry is written by a component's destructor, when no
    // member could be read afterwards.
    static std::vector<std::string>& Trail() {
        static std::vector<std::string> trail;
        return trail;
    }

    std::string startIn;  // the lifecycle step that starts a wait
    // Since the gate stays closed, freeing the coroutine's frame is the one way for its wait to
    // end.
    TaskCompletionSource<int> gate;  // never completed

    Task<void> Wait() {
        // Its destructor writes into the component: under ASan a frame freed too late shows at once.
        struct Local {
            Keeper* owner;
            ~Local() {
                ++owner->framesFreed;
                Trail().push_back("frame freed");
            }
        } local{this};
        Trail().push_back("frame started");
        co_await gate.GetTask();
    }
    int framesFreed = 0;

protected:
    void Awake() override { StartIn("Awake"); }
    void OnDisable() override { StartIn("OnDisable"); }
    void OnDestroy() override { StartIn("OnDestroy"); }

private:
    void StartIn(const char* step) {
        // The task is forgotten because the component may be gone before anyone could look at it.
        // The trail records its fate instead.
        if (startIn == step) Wait().Forget();
    }
};

Keeper* AddKeeper(GameObject* go, const char* startIn) {
    go->SetActive(false);  // so the step is named before Awake
    auto* keeper = go->AddComponent<Keeper>();
    keeper->startIn = startIn;
    go->SetActive(true);
    return keeper;
}

// Every frame bound to a component goes after the component's last step and before its memory.
TEST(TaskTest, AFrameStartedInAComponentsLastStepsIsFreedBeforeTheComponent) {
    struct Case {
        const char* name;
        // Sets the scene up on a running engine; ends its run (frames, a load or shutdown) through `engine`.
        std::function<void(std::unique_ptr<Engine>& engine)> run;
    };
    const Case cases[] = {
        {"OnDestroy of its destroyed object",
         [](std::unique_ptr<Engine>& engine) {
             // Destroy is called here, but the wait starts later, when OnDestroy runs. Freeing the
             // component's frames once, at the time of the call, would miss it.
             Object::Destroy(AddKeeper(GameObject::Create("K"), "OnDestroy")->gameObject());
             engine->Frame(kFrame);
         }},
        {"OnDestroy of the component destroyed alone",
         [](std::unique_ptr<Engine>& engine) {
             // The object survives in this case, so the cleanup has to follow the component's own
             // end, not its object's.
             Object::Destroy(AddKeeper(GameObject::Create("K"), "OnDestroy"));
             engine->Frame(kFrame);
         }},
        {"OnDisable during a Destroy",
         [](std::unique_ptr<Engine>& engine) {
             Object::Destroy(AddKeeper(GameObject::Create("K"), "OnDisable")->gameObject());
             engine->Frame(kFrame);
         }},
        {"OnDestroy during a scene unload",
         [](std::unique_ptr<Engine>& engine) {
             engine->SetSceneLoader([](Engine&, const std::string& name) {
                 // The second scene stays empty, so the trail holds the events of a single Keeper.
                 if (name == "First") AddKeeper(GameObject::Create("K"), "OnDestroy");
             });
             engine->LoadSceneNow("First");
             engine->LoadSceneNow("Second");
         }},
        {"OnDestroy at engine shutdown",
         [](std::unique_ptr<Engine>& engine) {
             AddKeeper(GameObject::Create("K"), "OnDestroy");
             engine->Frame(kFrame);
             // Shutdown is the end of the run here, and the null pointer tells the checks below
             // that no engine is left to ask.
             engine.reset();
         }},
        {"Awake under a parent destroyed earlier in the frame",
         [](std::unique_ptr<Engine>& engine) {
             GameObject* parent = GameObject::Create("Parent");
             Object::Destroy(parent);
             // The parent can still be used after Destroy, so the child joins a hierarchy that is
             // already doomed. It must go with its parent although it didn't exist when Destroy
             // was called.
             AddKeeper(GameObject::Create("K", parent->transform()), "Awake");
             engine->Frame(kFrame);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The trail is shared by all cases, so entries of the previous one must go before this one
        // starts.
        Keeper::Trail().clear();
        auto engine = std::make_unique<Engine>();
        c.run(engine);
        if (engine) engine->Frame(kFrame);
        const auto& trail = Keeper::Trail();
        // An assertion that ends the test, because calling back() on an empty vector is undefined.
        ASSERT_FALSE(trail.empty());
        // A frame freed too late would add its entry behind this one. A good run reads "frame
        // started", "frame freed", "component freed".
        EXPECT_EQ(trail.back(), "component freed");
        // Equal counts show that no started frame was leaked, which the last entry alone would not
        // reveal.
        EXPECT_EQ(std::count(trail.begin(), trail.end(), "frame started"),
                  std::count(trail.begin(), trail.end(), "frame freed"));
        if (engine) {
            EXPECT_EQ(engine->System<TaskSystem>().LiveFrameCount(), 0u);
        }
    }
    Keeper::Trail().clear();
}

// A plain coroutine that holds a handle to a scene object by value is freed with the engine while it waits; the
// handle it drops then must not reach anything the engine freed before.
Task<void> Watch(Handle<GameObject> watched, int* resumed) {
    co_await Delay(10.0f);
    if (watched) ++*resumed;
}

TEST(TaskTest, APlainFrameHoldingAHandleIsFreedSafelyAtShutdown) {
    int resumed = 0;
    Task<void> watching;
    {
        Engine engine;
        // The object pointer becomes a handle stored in the coroutine's frame. One frame of 0.1 s
        // leaves the 10 s delay far from over, so the handle is still held when the engine goes.
        watching = Watch(GameObject::Create("Watched"), &resumed);
        engine.Frame(kFrame);
    }
    EXPECT_EQ(watching.Status(), TaskStatus::Canceled);
    EXPECT_EQ(resumed, 0);
}

}  // namespace
}  // namespace engine
