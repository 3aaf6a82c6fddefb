/*
 * Checks the static Application settings one by one, then runs whole games from fixture content
 * through Application::Run with a headless runner. The settings, the resource root and the
 * RunProbe counters belong to the process, not to a test, so whatever a test changes has to be put
 * back before the next one. In the run tests, options select the content and the budget, the probe
 * in the launch scene acts on given frames, and the results are read from the exit status, the
 * runner, the probe and the captured log.
 */
#include "RunProbe.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/time/Time.h"
#include "harness/Harness.h"
#include "harness/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(ApplicationTest, QuitAsksTheRunningEngineToStopAfterTheFrame) {
    Application::Quit();  // no engine: nothing to ask
    // Provides the current engine that Quit() acts on. The call only sets a request; nothing stops
    // inside it.
    harness::Harness h;
    EXPECT_FALSE(h.Engine().QuitRequested());
    Application::Quit();
    EXPECT_TRUE(h.Engine().QuitRequested());
}

TEST(ApplicationTest, TargetFrameRateIsKept) {
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    // Puts back the default of -1, which this test itself expects to find at its start.
    Application::SetTargetFrameRate(-1);
}

TEST(ApplicationTest, DebugBuildFollowsTheBuildType) {
#if defined(NIBBOLT_DEBUG_BUILD)
    EXPECT_TRUE(Application::IsDebugBuild());
#else
    EXPECT_FALSE(Application::IsDebugBuild());
#endif
}

TEST(ApplicationTest, ThisBuildRunsOnLinuxUnlessATestSaysOtherwise) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    Application::OverridePlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::IPhonePlayer);
    // An empty override brings the real platform back, and later tests rely on that.
    Application::OverridePlatform(std::nullopt);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
}

TEST(ApplicationTest, TheLogSwitchTurnsTheLogOffAndOn) {
    LogCapture log;
    Application::SetLogEnabled(false);
    EXPECT_FALSE(Log::Enabled());
    Log::Error("hidden {0}", 1);
    Application::SetLogEnabled(true);
    EXPECT_TRUE(Application::LogEnabled());
    Log::Error("shown {0}", 2);
    // The whole list is compared, so the hidden line must be neither recorded while the log is off
    // nor delivered once it is on again.
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"shown 2"});
}

// Application::Run on fixture content: a launch scene with a RunProbe.
class ApplicationRunTest : public ::testing::Test {
protected:
    // The counters are static and the tests expect exact numbers, so they must start from zero for
    // each run.
    ApplicationRunTest() : _previousRoot(Resources::Root()) { RunProbe::Reset(); }
    ~ApplicationRunTest() override {
        Resources::SetRoot(_previousRoot);
        // A probe in the launch scene can switch the log off, and this would otherwise last into
        // the following tests.
        Log::SetEnabled(true);
    }

    // The argument names a directory below the app fixtures. Data goes to a temporary directory,
    // so runs share no saved state.
    RunOptions Options(const char* content) {
        RunOptions options;
        options.Headless = true;
        options.AssetsDirectory = std::filesystem::path(NIBBOLT_TEST_FIXTURES) / "app" / content;
        options.DataDirectory = _data.Path();
        return options;
    }

    std::filesystem::path _previousRoot;
    harness::TemporaryDirectory _data;
    LogCapture _log;
};

TEST_F(ApplicationRunTest, RunsTheLaunchSceneUntilTheGameQuits) {
    RunOptions options = Options("Counting");
    // Far more than the five frames expected, so it is the probe's quit that ends the run and not
    // the budget.
    options.Frames = 100;
    options.Seed = 1234;
    HeadlessRunner runner(options);
    EXPECT_EQ(Application::Run(options, runner), 0);
    EXPECT_EQ(RunProbe::Updates, 5);
    EXPECT_EQ(runner.FramesRun(), 5);  // the frame that quit ran to its end
    EXPECT_EQ(RunOptions::ProcessSeed(), 1234u);
    EXPECT_EQ(Engine::HasCurrent(), false);
}

TEST_F(ApplicationRunTest, RunsTheSecondsOfGameTimeWithAVirtualClockFollowingThem) {
    RunOptions options = Options("Counting");
    // 0.1 s at 0.025 s a frame makes four frames, one short of the frame on which this content
    // quits.
    options.Seconds = 0.1;
    options.FixedDeltaTime = 0.025;
    auto start = harness::Harness::ClockStart();
    auto clock = std::make_shared<VirtualWallClock>(start);
    {
        HeadlessRunner runner(options, clock);
        EXPECT_EQ(Application::Run(options, runner), 0);
        EXPECT_EQ(runner.FramesRun(), 4);
    }
    // The clock moves on after each frame, so the four readings are 0, 25, 50 and 75 ms and the
    // clock ends at 100. The size is asserted because the next lines index into the list.
    ASSERT_EQ(RunProbe::ClockReadings.size(), 4u);
    EXPECT_EQ(RunProbe::ClockReadings[0], start);
    EXPECT_EQ(RunProbe::ClockReadings[3], start + std::chrono::milliseconds(75));
    EXPECT_EQ(clock->Now(), start + std::chrono::milliseconds(100));
    EXPECT_NE(&Time::Clock(), clock.get());  // the runner put the previous clock back
}

struct FatalCase {
    const char* content;
    // Frames finished before the failure: 0 when the launch scene itself cannot be loaded.
    int framesRun;
    std::vector<std::string> mentions;
};

class FatalRunTest : public ApplicationRunTest, public ::testing::WithParamInterface<FatalCase> {};

// An exception escaping a scene load is fatal: status 1, and its message is the last error line, even when
// the game had switched the log off.
TEST_P(FatalRunTest, EndsWithStatusOneAndTheMessageAsTheLastErrorLine) {
    RunOptions options = Options(GetParam().content);
    // More than either case gets through, so the budget cannot be what ends the run.
    options.Frames = 10;
    HeadlessRunner runner(options);
    EXPECT_EQ(Application::Run(options, runner), 1);
    EXPECT_EQ(runner.FramesRun(), GetParam().framesRun);
    auto errors = _log.Lines(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    for (const auto& text : GetParam().mentions) EXPECT_THAT(errors.back(), HasSubstr(text));
    // Looks at records of all levels: nothing at all may be logged after the fatal message.
    EXPECT_EQ(_log.Records().back().level, LogLevel::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Content, FatalRunTest,
    ::testing::Values(FatalCase{"BrokenLaunch", 0, {"scenes/Launch.json", "unknown component type 'NoSuchComponent'"}},
                      FatalCase{"FailsLater", 2, {"scenes/Missing.json: file not found"}}),
    [](const auto& info) { return std::string(info.param.content); });

}  // namespace
}  // namespace engine
