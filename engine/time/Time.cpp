/*
 * Keeps the replaceable wall clock and advances the static frame-time state, which takes its
 * deltas from the caller and not from that clock.
 */
#include "engine/time/Time.h"

#include <utility>

namespace engine {

namespace {
std::shared_ptr<WallClock>& ClockSlot() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}
}  // namespace

const WallClock& Time::Clock() { return *ClockSlot(); }

std::shared_ptr<WallClock> Time::SetClock(std::shared_ptr<WallClock> clock) {
    return std::exchange(ClockSlot(), clock ? std::move(clock) : std::make_shared<SystemWallClock>());
}

void Time::Reset() { s = State{}; }

void Time::BeginFrame(float unscaledDelta) {
    s.unscaledDelta = unscaledDelta;
    // The scale is applied once per frame: 0.02 s at scale 0.5 gives 0.01, and a later
    // SetTimeScale leaves this delta unchanged.
    s.delta = unscaledDelta * s.timeScale;
    s.unscaledTime += unscaledDelta;
    s.time += s.delta;
    ++s.frameCount;
}

}  // namespace engine
