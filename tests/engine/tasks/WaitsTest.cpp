/*
 * Measures in which frame a wait ends, for delays, next-frame waits and conditions. FrameDone
 * steps the engine until a task completes and returns the frame number, which the tests compare
 * with the number worked out from the frame length and the time scale. Waits are started both
 * before the loop runs and from inside it, since a wait begun during a frame must not end in that
 * same frame.
 */
#include "engine/core/Engine.h"
#include "engine/tasks/Waits.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

// Runs frames until the task is done; answers the frame it finished in (0: at once, -1: never).
int64_t FrameDone(Engine& engine, const Task<void>& task, int maxFrames = 100) {
    if (task.IsCompleted()) return 0;
    for (int i = 0; i < maxFrames; ++i) {
        engine.Frame(kFrame);
        if (task.IsCompleted()) return Time::FrameCount();
    }
    // Giving up after maxFrames turns a wait that doesn't end into a failed comparison instead of
    // a hung test.
    return -1;
}

TEST(WaitsTest, DelaysCountScaledOrUnscaledSeconds) {
    struct Case {
        const char* name;
        Task<void> (*wait)(float);
        float seconds;
        int64_t frame;
    };
    // Frames of 0.1 s at a time scale of 0.5: 0.05 scaled seconds each.
    const Case cases[] = {
        {"scaled", &Delay, 1.0f, 20},
        {"unscaled", &DelayUnscaled, 1.0f, 10},
        {"scaled, zero", &Delay, 0.0f, 1},
        {"unscaled, zero", &DelayUnscaled, 0.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Time::SetTimeScale(0.5f);
        auto wait = c.wait(c.seconds);
        EXPECT_FALSE(wait.IsCompleted()) << "a wait never ends inside the call that starts it";
        EXPECT_EQ(FrameDone(engine, wait), c.frame);
    }
}

TEST(WaitsTest, WaitUntilTestsAtOnceThenOncePerFrame) {
    Engine engine;
    int tests = 0;
    bool ready = true;
    auto condition = [&] {
        ++tests;
        return ready;
    };
    // A condition that already holds completes the wait inside the call, after a single test.
    EXPECT_TRUE(WaitUntil(condition).IsCompleted());
    EXPECT_EQ(tests, 1);

    tests = 0;
    ready = false;
    auto wait = WaitUntil(condition);
    EXPECT_EQ(tests, 1);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    // One test in the call and one in each of two frames make 3.
    EXPECT_EQ(tests, 3);
    ready = true;
    engine.Frame(kFrame);
    EXPECT_TRUE(wait.IsCompleted());
    engine.Frame(kFrame);
    // The third frame made the fourth test and ended the wait. A finished wait must not go on
    // calling its condition.
    EXPECT_EQ(tests, 4);
}

TEST(WaitsTest, AFailingConditionFailsTheWait) {
    Engine engine;
    bool fail = false;
    auto wait = WaitUntil([&]() -> bool {
        // The flag is still false during the immediate test inside WaitUntil, so the exception
        // comes from a later test made by the frame loop.
        if (fail) throw std::runtime_error("no tutorial state");
        return false;
    });
    fail = true;
    engine.Frame(kFrame);
    EXPECT_EQ(wait.Status(), TaskStatus::Faulted);
    EXPECT_THROW(wait.Result(), std::runtime_error);
}

// Starts a wait from inside the frame loop (the task phase) and records when it ends.
Task<void> WaitFromTheFrameLoop(std::function<Task<void>()> wait, int64_t* startedIn, int64_t* endedIn) {
    // The zero delay moves the rest of the coroutine into frame 1, so the wait under test starts
    // while that frame is running.
    co_await Delay(0.0f);
    *startedIn = Time::FrameCount();
    co_await wait();
    *endedIn = Time::FrameCount();
}

TEST(WaitsTest, WaitsStartedDuringAFrameEndInALaterOne) {
    struct Case {
        const char* name;
        std::function<Task<void>()> wait;
        int64_t framesLater;
    };
    // All three waits start in frame 1. The condition first holds in frame 3, two frames later.
    const Case cases[] = {
        {"next frame", [] { return NextFrame(); }, 1},
        {"zero delay", [] { return Delay(0.0f); }, 1},
        {"wait until", [] { return WaitUntil([] { return Time::FrameCount() >= 3; }); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        int64_t startedIn = 0;
        int64_t endedIn = 0;
        auto task = WaitFromTheFrameLoop(c.wait, &startedIn, &endedIn);
        FrameDone(engine, task);
        EXPECT_EQ(startedIn, 1);
        EXPECT_EQ(endedIn, startedIn + c.framesLater);
    }
}

}  // namespace
}  // namespace engine
