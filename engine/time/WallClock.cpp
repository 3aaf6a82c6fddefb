/*
 * Reads time and local offset from the system, and can freeze both into a virtual clock.
 */
#include "engine/time/WallClock.h"

#include <ctime>

namespace engine {

WallClock::TimePoint SystemWallClock::Now() const { return std::chrono::system_clock::now(); }

std::chrono::seconds SystemWallClock::LocalOffset(TimePoint at) const {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

std::shared_ptr<VirtualWallClock> VirtualWallClock::StartingNow() {
    const SystemWallClock system;
    const TimePoint now = system.Now();
    // The offset is captured once, so advancing the clock past a daylight saving change does not
    // alter it.
    return std::make_shared<VirtualWallClock>(now, system.LocalOffset(now));
}

}  // namespace engine
