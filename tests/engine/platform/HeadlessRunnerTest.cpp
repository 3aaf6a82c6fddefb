/*
 * Checks how many frames a HeadlessRunner gives for a budget of frames, of seconds, of both or of
 * neither, and which wall clock is in place while it lives. Pace stands in for the game loop: it
 * asks for a frame, reports it done, and repeats until the runner refuses or the cap is reached.
 */
#include "engine/platform/HeadlessRunner.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Drives the runner as Application::Run does and returns how many frames it gave.
int64_t Pace(HeadlessRunner& runner, int64_t cap = 100000) {
    int64_t frames = 0;
    // The cap is tested first, so once it is reached no further frame is requested and the runner
    // can still be asked for one.
    while (frames < cap && runner.NextFrame()) {
        runner.FrameDone();
        ++frames;
    }
    return frames;
}

struct PacingCase {
    const char* name;
    // Empty means no limit, whereas 0 is a limit that is reached before the first frame.
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    double frameSeconds;
    int64_t expected;
};

class HeadlessPacingTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(HeadlessPacingTest, EndsAfterTheFramesOrTheSecondsWhicheverComesFirst) {
    RunOptions options;
    options.Frames = GetParam().frames;
    options.Seconds = GetParam().seconds;
    options.FixedDeltaTime = GetParam().frameSeconds;
    HeadlessRunner runner(options);
    EXPECT_EQ(Pace(runner), GetParam().expected);
    EXPECT_EQ(runner.FramesRun(), GetParam().expected);
}

// A started frame counts in full: 0.05 s at 0.02 s a frame is 2.5 frames and gives 3. Rounding
// must not add one, though: ten seconds of 1/60 s frames are exactly 600.
INSTANTIATE_TEST_SUITE_P(Budgets, HeadlessPacingTest,
                         ::testing::Values(PacingCase{"Frames", 60, std::nullopt, 1.0 / 60.0, 60},
                                           PacingCase{"NoFrames", 0, std::nullopt, 1.0 / 60.0, 0},
                                           PacingCase{"OneSecond", std::nullopt, 1.0, 1.0 / 60.0, 60},
                                           PacingCase{"TenSeconds", std::nullopt, 10.0, 1.0 / 60.0, 600},
                                           PacingCase{"PartOfAFrame", std::nullopt, 0.05, 0.02, 3},
                                           PacingCase{"FramesFirst", 10, 1.0, 1.0 / 60.0, 10},
                                           PacingCase{"SecondsFirst", 100, 0.5, 0.1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessRunnerTest, WithoutABudgetItRunsUntilStopped) {
    RunOptions options;
    options.FixedDeltaTime = 0.02;
    HeadlessRunner runner(options);
    EXPECT_EQ(Pace(runner, 5000), 5000);
    // The double from the options is handed out as a float, hence the comparison with 0.02f.
    EXPECT_EQ(runner.NextFrame(), 0.02f);
}

TEST(HeadlessRunnerTest, KeepsTheSystemClockUnlessGivenAVirtualOne) {
    const WallClock* before = &Time::Clock();
    {
        HeadlessRunner runner(RunOptions{});
        EXPECT_EQ(&Time::Clock(), before);
    }
    // Starts at the epoch, so its final time is simply what the runner added: 30 frames of 0.1 s
    // make 3 s.
    auto clock = std::make_shared<VirtualWallClock>(WallClock::TimePoint{});
    {
        RunOptions options;
        options.Frames = 30;
        options.FixedDeltaTime = 0.1;
        HeadlessRunner runner(options, clock);
        EXPECT_EQ(&Time::Clock(), clock.get());
        Pace(runner);
    }
    EXPECT_EQ(clock->Now().time_since_epoch(), std::chrono::seconds(3));
    // The clock given to the runner is in place only for the runner's lifetime; leaving the scope
    // restores the earlier one.
    EXPECT_EQ(&Time::Clock(), before);
}

}  // namespace
}  // namespace engine
