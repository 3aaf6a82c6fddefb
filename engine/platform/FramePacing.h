#pragma once
// How long the window's loop sleeps after a frame. A present that waited for vsync has paced the frame already:
// sleeping on top of it towards the target rate would land past the next refresh of a display faster than that
// rate, and frames would alternate between one and two refreshes. Otherwise the loop holds the target rate itself.
namespace engine {

constexpr int kDefaultFrameRate = 60;

// The target rate is the game's (0 or less: the default); the frame's seconds run from its start to now.
constexpr double FrameWaitSeconds(int targetFrameRate, double frameSeconds, bool presentWaitedForVsync) {
    if (presentWaitedForVsync) return 0.0;
    const int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
    const double wait = 1.0 / rate - frameSeconds;
    return wait > 0.0 ? wait : 0.0;
}

}  // namespace engine
