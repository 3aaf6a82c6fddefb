#pragma once
// Frame time as the game reads it. The engine sets it at the start of every frame and fixed step.
#include "engine/time/WallClock.h"

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct TimeState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};
}  // namespace detail

class Time {
public:
    static constexpr float FixedDeltaTime() { return 0.02f; }

    // Scaled seconds of the current frame (the fixed step inside FixedUpdate).
    static float DeltaTime() { return s.inFixedStep ? FixedDeltaTime() : s.delta; }
    static float UnscaledDeltaTime() { return s.unscaledDelta; }
    static float TimeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale; }
    // Scaled and unscaled seconds since the engine started.
    static double TimeSinceStart() { return s.time; }
    static double UnscaledTimeSinceStart() { return s.unscaledTime; }
    static int64_t FrameCount() { return s.frameCount; }
    static bool InFixedStep() { return s.inFixedStep; }

    static const WallClock& Clock();
    // Replaces the wall clock (a null pointer restores the system clock) and returns the one it replaced.
    static std::shared_ptr<WallClock> SetClock(std::shared_ptr<WallClock> clock);

    // Engine side.
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void SetFixedStep(bool inFixedStep) { s.inFixedStep = inFixedStep; }

private:
    using State = detail::TimeState;
    static inline State s{};
};

}  // namespace engine
