#include "engine/platform/HeadlessRunner.h"

#include "engine/time/Time.h"

#include <chrono>

namespace engine {

HeadlessRunner::HeadlessRunner(const RunOptions& options, std::shared_ptr<VirtualWallClock> clock)
    : _frameSeconds(options.FixedDeltaTime), _frames(options.Frames), _seconds(options.Seconds),
      _clock(std::move(clock)) {
    if (_clock) _previousClock = Time::SetClock(_clock);
}

HeadlessRunner::~HeadlessRunner() {
    if (_clock) Time::SetClock(_previousClock);
}

std::optional<float> HeadlessRunner::NextFrame() {
    if (_frames && _framesRun >= *_frames) return std::nullopt;
    // Counted as frames times their length, with a little slack, so 1 s of 1/60 s frames is 60 frames.
    if (_seconds && SecondsRun() >= *_seconds - 1e-9) return std::nullopt;
    return static_cast<float>(_frameSeconds);
}

void HeadlessRunner::FrameDone() {
    ++_framesRun;
    if (_clock)
        _clock->Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(_frameSeconds)));
}

}  // namespace engine
