#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"
#include "engine/tasks/TaskSystem.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

TweenSystem::TweenSystem() : _random(std::random_device{}()) {}

TweenSystem::~TweenSystem() {
    // The task system frees the awaiting frames itself; nothing is woken while the engine closes.
    for (auto& tween : _tweens) {
        tween->EndSilently(false);
        tween->ReleaseCallbacks();
    }
}

TweenSystem& TweenSystem::Current() { return Engine::Current().System<TweenSystem>(); }

void TweenSystem::Run(FramePhase) {
    const int64_t frame = Time::FrameCount();
    _running = true;
    // Tweens added by callbacks are appended and wait for the next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        auto tween = _tweens[i];
        if (tween->CreatedFrame() >= frame) continue;
        tween->Advance(tween->Unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
    _running = false;
    DropEnded();
    if (auto* tasks = Engine::Current().FindSystem<TaskSystem>()) tasks->RunReady();
}

void TweenSystem::OnDestroyingObjects() {
    for (auto& tween : _tweens)
        if (!tween->LifetimeAlive()) tween->EndSilently(true);
    // A scene load from a tween callback lands here in the middle of the update: drop them after it.
    if (!_running) DropEnded();
}

void TweenSystem::Add(std::shared_ptr<detail::TweenState> tween) { _tweens.push_back(std::move(tween)); }

void TweenSystem::KillTweensOf(const void* target, bool complete) {
    // Completing runs callbacks that may add tweens: index loop over the tweens there were.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        auto tween = _tweens[i];
        if (tween->Target() == target) tween->Kill(complete);
    }
}

size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->IsPlaying(); }));
}

void TweenSystem::DropEnded() {
    std::erase_if(_tweens, [](const std::shared_ptr<detail::TweenState>& tween) {
        if (tween->IsPlaying()) return false;
        tween->ReleaseCallbacks();
        return true;
    });
}

}  // namespace engine
