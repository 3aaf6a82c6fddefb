/*
 * Passes a handle's calls on to the TweenState it shares with its copies. The setters and Kill
 * check first that the tween is playing, so an empty or ended handle ignores them.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (Playing()) _state->Easing = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Playing()) _state->Delay = seconds;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (Playing()) _state->Unscaled = unscaled;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (Playing()) _state->OnUpdate.push_back(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Playing()) _state->OnComplete.push_back(std::move(callback));
    return *this;
}

void Tween::Kill(bool complete) {
    if (Playing()) _state->Kill(complete);
}

bool Tween::IsActive() const { return Playing(); }

bool Tween::IsComplete() const { return _state && _state->IsComplete(); }

Task<void> Tween::AsTask() const {
    if (_state) return _state->Completion();
    // An empty handle has no state to wait on; it gets a task that is already completed, so its
    // awaiter does not hang.
    auto done = std::make_shared<detail::TaskState<void>>();
    done->TrySetResult();
    return Task<void>(std::move(done));
}

}  // namespace engine
