#pragma once
// The wall clock the game reads for income timers and time awake. Tests and headless runs inject a virtual one.
#include <chrono>
#include <memory>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint Now() const = 0;
    // Offset of local time from UTC at the given instant.
    virtual std::chrono::seconds LocalOffset(TimePoint at) const = 0;
};

// Reads the system clock; local offsets come from the C library.
class SystemWallClock final : public WallClock {
public:
    TimePoint Now() const override;
    std::chrono::seconds LocalOffset(TimePoint at) const override;
};

// A clock that moves only when told to.
class VirtualWallClock final : public WallClock {
public:
    explicit VirtualWallClock(TimePoint start, std::chrono::seconds offset = std::chrono::seconds(0))
        : _now(start), _offset(offset) {}
    // Starts at the system clock's now, with the local offset of that moment (a headless run's clock).
    static std::shared_ptr<VirtualWallClock> StartingNow();
    TimePoint Now() const override { return _now; }
    std::chrono::seconds LocalOffset(TimePoint) const override { return _offset; }
    void Set(TimePoint now) { _now = now; }
    void Advance(std::chrono::system_clock::duration by) { _now += by; }
    void SetLocalOffset(std::chrono::seconds offset) { _offset = offset; }

private:
    TimePoint _now;
    std::chrono::seconds _offset;
};

}  // namespace engine
