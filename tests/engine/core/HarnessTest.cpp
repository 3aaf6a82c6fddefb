/*
 * Checks the test harness itself: what it sets up and puts back, and how its steps move game time.
 * The first test lets one harness go out of scope and compares the global assets root and clock
 * with their earlier values; the second counts frames.
 */
#include "engine/assets/Resources.h"
#include "engine/time/Time.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(HarnessTest, OwnsAFreshDataDirectoryAndPutsTheAssetsRootAndTheClockBack) {
    const fs::path rootBefore = Resources::Root();
    const WallClock* clockBefore = &Time::Clock();
    // Declared outside the block so the path can still be checked after the harness is gone.
    fs::path data;
    {
        harness::Harness h(NIBBOLT_TEST_FIXTURES "/core");
        data = h.DataDirectory();
        EXPECT_TRUE(fs::is_directory(data));
        EXPECT_EQ(h.Store().Directory(), data);
        EXPECT_FALSE(h.Store().HasKey("SavedGame"));
        h.Store().SetString("SavedGame", "{}");
        h.Store().Save();
        EXPECT_TRUE(fs::exists(data / "prefs.json"));

        EXPECT_EQ(Resources::Root(), fs::path(NIBBOLT_TEST_FIXTURES "/core"));
        EXPECT_EQ(&Time::Clock(), &h.Clock());
        EXPECT_EQ(Time::Clock().Now(), harness::Harness::ClockStart());
        h.AdvanceClock(std::chrono::hours(3));
        EXPECT_EQ(Time::Clock().Now(), harness::Harness::ClockStart() + std::chrono::hours(3));
    }
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(Resources::Root(), rootBefore);
    EXPECT_EQ(&Time::Clock(), clockBefore);

    // A second harness must see neither the directory nor the saved key of the first.
    harness::Harness next;
    EXPECT_NE(next.DataDirectory(), data);
    EXPECT_FALSE(next.Store().HasKey("SavedGame"));
}

TEST(HarnessTest, StepsFramesAndSecondsOfGameTime) {
    harness::Harness h;
    h.Step(3);
    EXPECT_EQ(Time::FrameCount(), 3);
    h.StepSeconds(1.0);
    // One second at the default 1/60 s is 60 frames, so 3 + 60 = 63. Half a second at 0.1 s adds 5
    // more, giving 68, and the total time is 0.05 + 1 + 0.5 = 1.55 s.
    EXPECT_EQ(Time::FrameCount(), 63);
    h.StepSeconds(0.5, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 68);
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), 1.55, 1e-5);
    // The wall clock moves only when told to.
    EXPECT_EQ(Time::Clock().Now(), harness::Harness::ClockStart());
}

}  // namespace
}  // namespace engine
