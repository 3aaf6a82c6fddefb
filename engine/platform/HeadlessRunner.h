#pragma once
// Paces a run without a window, as fast as it can: every frame is options.FixedDeltaTime long, and the run
// ends after options.Frames frames or options.Seconds of game time, whichever comes first (with neither, when
// the game quits). The wall clock stays the system clock unless a virtual one is given; that one is set into
// Time for the runner's life and moves on by each frame's length, so wall-clock timers follow game time.
#include "engine/base/RunOptions.h"
#include "engine/platform/FrameDriver.h"
#include "engine/time/WallClock.h"

#include <cstdint>
#include <memory>

namespace engine {

class HeadlessRunner final : public FrameDriver {
public:
    explicit HeadlessRunner(const RunOptions& options, std::shared_ptr<VirtualWallClock> clock = nullptr);
    ~HeadlessRunner() override;
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    std::optional<float> NextFrame() override;
    void FrameDone() override;

    int64_t FramesRun() const { return _framesRun; }
    double SecondsRun() const { return static_cast<double>(_framesRun) * _frameSeconds; }

private:
    double _frameSeconds;
    std::optional<int64_t> _frames;
    std::optional<double> _seconds;
    std::shared_ptr<VirtualWallClock> _clock;
    std::shared_ptr<WallClock> _previousClock;
    int64_t _framesRun = 0;
};

}  // namespace engine
