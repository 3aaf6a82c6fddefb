#pragma once
// One tween's settings, callbacks and progress. Engine side: game code holds a Tween handle.
// The tween system advances it once per frame; it ends by running out, by Kill, or silently when the object
// it is bound to is destroyed. Its callbacks are released by the tween system once it has ended, never while
// one of them runs.
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

class TweenState {
public:
    // `target` is what KillTweensOf names; `lifetime` (may be null) is the object whose destruction kills it.
    TweenState(const void* target, const Object* lifetime, float duration);

    // Settings, read from the first update on.
    float Duration;
    float Delay = 0.0f;
    Ease Easing = Ease::OutQuad;
    bool Unscaled = false;
    // What it drives: Start reads the start values once the delay is over; Apply writes the eased progress.
    std::function<void()> Start;
    std::function<void(float eased)> Apply;
    // A delayed call's own step: runs when its time runs out, not when it is completed by Kill(true).
    std::function<void()> Elapsed;
    std::vector<std::function<void()>> OnUpdate;
    std::vector<std::function<void()>> OnComplete;

    const void* Target() const { return _target; }
    int64_t CreatedFrame() const { return _createdFrame; }
    bool IsPlaying() const { return _phase == Phase::Playing; }
    bool IsComplete() const { return _phase == Phase::Completed; }
    bool LifetimeAlive() const { return !_lifetime || _lifetime->alive; }

    void Advance(float deltaSeconds);
    // complete: jump to the end, then the completion callbacks.
    void Kill(bool complete);
    // Ends without callbacks; awaiters are woken unless the engine is closing.
    void EndSilently(bool wakeAwaiters);
    void ReleaseCallbacks();
    // Completes when the tween ends, however it ends.
    Task<void> Completion();

private:
    enum class Phase { Playing, Completed, Killed };
    const Object* Context() const { return LifetimeAlive() ? _context : nullptr; }
    // A step of its own may destroy the object it is bound to: it then ends silently, in its last step too.
    bool StillPlaying();
    void Begin();
    void ApplyProgress(float progress);
    void RunUpdateCallbacks();
    void Finish(bool ranOut);
    void End(Phase phase, bool wakeAwaiters);

    const void* _target;
    std::shared_ptr<ObjectAnchor> _lifetime;
    const Object* _context;
    int64_t _createdFrame;
    Phase _phase = Phase::Playing;
    bool _started = false;
    float _delayLeft = -1.0f;  // below 0 until the first update reads Delay
    float _time = 0.0f;        // seconds run after the delay
    std::shared_ptr<TaskState<void>> _completion;
};

}  // namespace engine::detail
