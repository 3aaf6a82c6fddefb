#pragma once
// A handle to one tween, made by Tweens. Settings chain and take effect from the tween's first update:
//   Tweens::Scale(visuals, Vector3::One(), 0.5f).SetEase(Ease::OutBounce).OnComplete([this] { ... });
// The handle is safe to keep, copy and use after the tween ended: it then reads as inactive and does nothing.
// Awaiting: AsTask() completes when the tween ends however it ends (run out, Kill with or without completing,
// target destroyed), so an awaiter never hangs; IsComplete() tells whether it reached its end.
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

#include <functional>
#include <memory>

namespace engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : _state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // Seconds to wait before it starts (its start values are read then).
    Tween& SetDelay(float seconds);
    // Counts unscaled time: runs on at a time scale of 0.
    Tween& SetUnscaledTime(bool unscaled = true);
    // After every update that moved it, the last one included.
    Tween& OnUpdate(std::function<void()> callback);
    // When it reaches its end, by running out or by Kill(true).
    Tween& OnComplete(std::function<void()> callback);

    // complete = false: stops where it is, no callbacks. complete = true: jumps to the end and runs the
    // completion callbacks (a delayed call's own callback does not run: its time did not run out).
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsComplete() const;
    Task<void> AsTask() const;

private:
    bool Playing() const { return _state && _state->IsPlaying(); }

    std::shared_ptr<detail::TweenState> _state;
};

}  // namespace engine
