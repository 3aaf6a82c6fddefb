#include "engine/platform/StandardSystems.h"

#include "engine/base/Log.h"
#include "engine/base/RunOptions.h"
#include "engine/base/UrlOpener.h"
#include "engine/core/Engine.h"
#include "harness/ChildProcesses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

// A run's frames reap the browser openers the game started: the privacy-policy link on a machine without a
// browser, whose opener fails.
TEST(StandardSystemsTest, TheFramesReapAFailedOpenerAndWarnWithItsAddress) {
    LogCapture log;
    Engine engine;
    StandardSystems::Install(engine, RunOptions{});
    UrlOpener::SetOpener("false");
    ASSERT_TRUE(UrlOpener::Open("https://pollivane.example/privacyPolicy/Pollivane"));
    for (int frame = 0; frame < 500 && UrlOpener::RunningCount() > 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine.Frame(1.0f / 60.0f);
    }
    UrlOpener::SetOpener("xdg-open");

    EXPECT_EQ(UrlOpener::RunningCount(), 0u);
    EXPECT_FALSE(harness::AZombieChildRemains());
    EXPECT_THAT(log.Lines(LogLevel::Warning),
                ::testing::ElementsAre(
                    "false could not open https://pollivane.example/privacyPolicy/Pollivane: it exited with status 1"));
}

}  // namespace
}  // namespace engine
