/*
 * Takes one tween from its first Advance to its end: the delay, Start once, then Apply with eased
 * progress, the update callbacks and the completion callbacks. These run through Engine::Guard and
 * may kill the tween or destroy its object, so StillPlaying is checked again between steps. Once
 * ended, a state does not play again, and End wakes whoever awaits Completion.
 */
#include "engine/tween/TweenState.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <iterator>

namespace engine::detail {

namespace {
// Frame times are float sums: a tween due "now" must not run a frame late on a rounding error.
constexpr float kEndTolerance = 1e-5f;
}  // namespace

TweenState::TweenState(const void* target, const Object* lifetime, float duration)
    : Duration(std::max(0.0f, duration)),
      _target(target),
      _lifetime(lifetime ? lifetime->Anchor() : nullptr),
      _context(lifetime),
      _createdFrame(Time::FrameCount()) {}

void TweenState::Advance(float deltaSeconds) {
    if (!StillPlaying()) return;
    // Delay is read only here, on the first update; changing it afterwards has no effect.
    if (_delayLeft < 0.0f) _delayLeft = std::max(0.0f, Delay);
    if (_delayLeft > 0.0f) {
        _delayLeft -= deltaSeconds;
        if (_delayLeft > kEndTolerance) return;
        // With 0.1 s of delay left, a frame of 0.25 s leaves -0.15, so 0.15 s go to the run.
        deltaSeconds = std::max(0.0f, -_delayLeft);  // the rest of the frame counts for the run
        _delayLeft = 0.0f;
    }
    if (!_started) Begin();
    if (!StillPlaying()) return;
    _time += deltaSeconds;
    // With a delta of 0 or more, a Duration of 0 is done at once and the division below is
    // skipped.
    const bool done = _time + kEndTolerance >= Duration;
    ApplyProgress(done ? 1.0f : _time / Duration);
    if (!StillPlaying()) return;
    RunUpdateCallbacks();
    if (done && StillPlaying()) Finish(true);
}

void TweenState::Kill(bool complete) {
    if (!IsPlaying()) return;
    // Once the bound object is destroyed, even Kill(true) ends without Apply or callbacks, which
    // could touch freed memory.
    if (!complete || !LifetimeAlive()) {
        End(Phase::Killed, true);
        return;
    }
    // A tween killed during its delay has not read its start values yet, and Apply may need them:
    // a shake adds its offsets to the origin.
    if (!_started) Begin();
    if (!StillPlaying()) return;
    ApplyProgress(1.0f);
    if (StillPlaying()) Finish(false);
}

void TweenState::EndSilently(bool wakeAwaiters) {
    if (IsPlaying()) End(Phase::Killed, wakeAwaiters);
}

void TweenState::ReleaseCallbacks() {
    Start = nullptr;
    Apply = nullptr;
    Elapsed = nullptr;
    OnUpdate.clear();
    OnComplete.clear();
}

Task<void> TweenState::Completion() {
    if (!_completion) {
        _completion = std::make_shared<TaskState<void>>();
        if (!IsPlaying()) _completion->TrySetResult();
    }
    return Task<void>(_completion);
}

bool TweenState::StillPlaying() {
    if (IsPlaying() && !LifetimeAlive()) End(Phase::Killed, true);
    return IsPlaying();
}

void TweenState::Begin() {
    _started = true;
    if (Start) Engine::Guard(Context(), Start);
}

void TweenState::ApplyProgress(float progress) {
    if (!Apply) return;
    const float eased = EaseValue(Easing, progress);
    Engine::Guard(Context(), [&] { Apply(eased); });
}

void TweenState::RunUpdateCallbacks() {
    // Moved out while they run: a callback may add another (appended after) or kill the tween.
    auto callbacks = std::move(OnUpdate);
    OnUpdate.clear();
    for (auto& callback : callbacks) {
        if (!StillPlaying()) break;
        Engine::Guard(Context(), callback);
    }
    // Callbacks added during the loop go behind the existing ones and first run on the next
    // update.
    callbacks.insert(callbacks.end(), std::make_move_iterator(OnUpdate.begin()), std::make_move_iterator(OnUpdate.end()));
    OnUpdate = std::move(callbacks);
}

void TweenState::Finish(bool ranOut) {
    // Set before the callbacks run, so a Kill from inside one finds the tween no longer playing
    // and cannot finish it twice.
    _phase = Phase::Completed;
    auto elapsed = std::move(Elapsed);
    auto callbacks = std::move(OnComplete);
    const Object* context = Context();
    if (ranOut && elapsed) Engine::Guard(context, elapsed);
    for (auto& callback : callbacks) Engine::Guard(context, callback);
    End(Phase::Completed, true);
}

void TweenState::End(Phase phase, bool wakeAwaiters) {
    _phase = phase;
    if (wakeAwaiters && _completion) _completion->TrySetResult();
}

}  // namespace engine::detail
