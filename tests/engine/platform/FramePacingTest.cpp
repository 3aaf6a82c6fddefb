/*
 * Checks, over a table of cases, how long FrameWaitSeconds tells the loop to sleep after a frame.
 */
#include "engine/platform/FramePacing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct PacingCase {
    const char* name;
    int targetFrameRate;
    double frameSeconds;
    // When true, the expected wait is zero however short the frame was.
    bool presentWaitedForVsync;
    double wait;
};

TEST(FramePacingTest, TheLoopSleepsOnlyWherePresentingDidNotWaitForVsync) {
    for (const PacingCase& c : {
             // At 60 frames a second a frame lasts 16.67 ms; 4 ms are used, so 12.67 ms remain. A
             // frame of 20 ms leaves nothing, and the wait is zero, not negative.
             PacingCase{"a short frame is held to the target rate", 60, 0.004, false, 1.0 / 60 - 0.004},
             PacingCase{"a frame longer than the target is not held", 60, 0.020, false, 0.0},
             PacingCase{"no target rate holds the default", 0, 0.004, false, 1.0 / 60 - 0.004},
             PacingCase{"a faster target rate holds its own", 144, 0.002, false, 1.0 / 144 - 0.002},
             // A 144 Hz display: the present returned at its first refresh, 6.9 ms into the frame.
             PacingCase{"a present that waited for a fast display is not followed by a sleep", 60, 0.0069, true, 0.0},
             PacingCase{"nor one that waited with no target rate", 0, 0.001, true, 0.0},
         }) {
        // Adds the case's name to a failure message, since all cases share one assertion.
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(FrameWaitSeconds(c.targetFrameRate, c.frameSeconds, c.presentWaitedForVsync), c.wait);
    }
}

}  // namespace
}  // namespace engine
