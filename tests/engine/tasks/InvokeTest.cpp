/*
 * Schedules delayed member-function calls on a component and runs engine frames to check when they
 * run, in what order, and what drops them. A test builds a Scene, calls Invoke on its Caller and
 * then steps the engine. Ping and Pong add their name and the current frame number to a list in
 * the Scene, so one comparison checks both order and timing.
 */
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Invoke.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

class Caller : public Component {
public:
    std::vector<std::string>* calls = nullptr;
    std::function<void(Caller*)> onFirstUpdate;

    void Ping() { calls->push_back("Ping@" + std::to_string(Time::FrameCount())); }
    void Pong() { calls->push_back("Pong@" + std::to_string(Time::FrameCount())); }
    void Fail() { throw std::runtime_error("delayed call failed"); }

protected:
    void Update() override {
        // The step is moved out before it runs, so it runs once. A moved-from std::function has an
        // unspecified state, hence the explicit reset afterwards.
        if (auto step = std::move(onFirstUpdate)) step(this);
        onFirstUpdate = nullptr;
    }
};

struct Scene {
    Engine engine;
    std::vector<std::string> calls;
    // Members are initialized in declaration order: the engine must exist before an object is
    // created in it, and the list before its address is handed out.
    Caller* caller = MakeCaller();

    Caller* MakeCaller() {
        auto* c = GameObject::Create("Caller")->AddComponent<Caller>();
        c->calls = &calls;
        return c;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
};

TEST(InvokeTest, RunsOnceAfterItsDelayInScaledSeconds) {
    Scene scene;
    Time::SetTimeScale(0.5f);
    Invoke(scene.caller, &Caller::Ping, 0.5f);
    EXPECT_TRUE(IsInvoking(scene.caller, &Caller::Ping));
    EXPECT_FALSE(IsInvoking(scene.caller, &Caller::Pong));
    // At half speed a 0.1 s frame counts 0.05 s, so 0.5 s is reached in frame 10. Two more frames
    // show that the call doesn't repeat.
    scene.Frames(12);
    EXPECT_EQ(scene.calls, std::vector<std::string>{"Ping@10"});
    EXPECT_FALSE(IsInvoking(scene.caller));
}

TEST(InvokeTest, AZeroDelayRunsLaterInTheSameFrame) {
    Scene scene;
    scene.caller->onFirstUpdate = [&](Caller* self) {
        Invoke(self, &Caller::Ping, 0.0f);
        EXPECT_TRUE(scene.calls.empty()) << "ran inside Invoke";
    };
    scene.Frames(1);
    EXPECT_EQ(scene.calls, std::vector<std::string>{"Ping@1"});
}

TEST(InvokeTest, CancelInvokeCancelsOneOperationOrAll) {
    struct Case {
        const char* name;
        std::function<void(Caller*)> cancel;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"one operation", [](Caller* c) { CancelInvoke(c, &Caller::Ping); }, {"Pong@2"}},
        {"all", [](Caller* c) { CancelInvoke(c); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Invoke(scene.caller, &Caller::Ping, 0.2f);
        Invoke(scene.caller, &Caller::Pong, 0.2f);
        // The calls are now halfway to their 0.2 s. Whatever survives the cancel runs in frame 2.
        scene.Frames(1);
        c.cancel(scene.caller);
        EXPECT_FALSE(IsInvoking(scene.caller, &Caller::Ping));
        scene.Frames(3);
        EXPECT_EQ(scene.calls, c.expected);
    }
}

TEST(InvokeTest, TheCallsOfADestroyedComponentAreDropped) {
    Scene scene;
    Invoke(scene.caller, &Caller::Ping, 0.2f);
    Object::Destroy(scene.caller->gameObject());
    scene.Frames(3);
    EXPECT_TRUE(scene.calls.empty());
}

TEST(InvokeTest, DueCallsRunInTheOrderOfTheirTimesAndAFailureStopsNoOther) {
    Scene scene;
    LogCapture log;
    Invoke(scene.caller, &Caller::Pong, 0.3f);
    Invoke(scene.caller, &Caller::Fail, 0.1f);
    Invoke(scene.caller, &Caller::Ping, 0.2f);
    // One long frame makes all three calls due together, so their order must come from the delays
    // 0.1, 0.2 and 0.3, not from the order of scheduling. Fail comes first, ahead of both calls
    // that must still run.
    scene.engine.Frame(0.5f);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"Ping@1", "Pong@1"}));
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"delayed call failed"});
}

}  // namespace
}  // namespace engine
