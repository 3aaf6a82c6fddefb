/*
 * Builds tweens by filling in a TweenState and handing it to the current TweenSystem through
 * Register. Where the start value belongs to the target, Start reads it into shared storage and
 * Apply blends from it; Float and Int are given theirs. The target is not changed by these calls,
 * only later when the system advances the state or it is killed with completion. Each state
 * carries a key, which KillTweensOf compares, and a lifetime object, whose destruction ends the
 * tween.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace engine {

namespace {

// Lands exactly on `to` at the end, whatever the rounding of the blend.
template <class T>
T Blend(T from, T to, float eased) {
    return eased == 1.0f ? to : from + (to - from) * eased;
}

Tween Register(std::shared_ptr<detail::TweenState> state) {
    // The system and the handle share ownership, so discarding the returned handle does not stop
    // the tween.
    TweenSystem::Current().Add(state);
    return Tween(std::move(state));
}

// A tween of one value of a transform, read when the tween starts.
template <class Get, class Set>
Tween TransformTween(Transform* target, float duration, Get get, Set set, decltype(get(target)) to) {
    // The game object is the lifetime, which keeps the raw target pointer in the lambdas from
    // being used after the object is destroyed.
    auto state = std::make_shared<detail::TweenState>(target, target->gameObject(), duration);
    // Held by shared pointer because Start writes the value and Apply, a separate function object,
    // reads it on later updates.
    auto from = std::make_shared<decltype(to)>();
    state->Start = [target, from, get] { *from = get(target); };
    state->Apply = [target, from, set, to](float eased) { set(target, Blend(*from, to, eased)); };
    return Register(std::move(state));
}

}  // namespace

Tween Tweens::Scale(Transform* target, Vector3 to, float duration) {
    return TransformTween(
        target, duration, [](Transform* t) { return t->LocalScale(); },
        [](Transform* t, Vector3 v) { t->SetLocalScale(v); }, to);
}

Tween Tweens::ScaleY(Transform* target, float to, float duration) {
    return TransformTween(
        target, duration, [](Transform* t) { return t->LocalScale().y; },
        [](Transform* t, float y) {
            // The whole scale is read again on each update, so x and z keep changes made elsewhere
            // while this tween runs.
            Vector3 scale = t->LocalScale();
            scale.y = y;
            t->SetLocalScale(scale);
        },
        to);
}

Tween Tweens::LocalMove(Transform* target, Vector3 to, float duration) {
    return TransformTween(
        target, duration, [](Transform* t) { return t->LocalPosition(); },
        [](Transform* t, Vector3 v) { t->SetLocalPosition(v); }, to);
}

Tween Tweens::Move(Transform* target, Vector3 to, float duration) {
    return TransformTween(
        target, duration, [](Transform* t) { return t->Position(); }, [](Transform* t, Vector3 v) { t->SetPosition(v); },
        to);
}

Tween Tweens::Fade(IAlphaTarget* target, float to, float duration) {
    // An alpha target that is an engine object lives and dies with it.
    const auto* object = dynamic_cast<const Object*>(target);
    // The Object and IAlphaTarget parts of one object can have different addresses. KillTweensOf
    // compares addresses and is given an Object, so that pointer is the key whenever there is one.
    // A target that is not an Object has no lifetime here and must outlive its tween.
    const void* key = object ? static_cast<const void*>(object) : static_cast<const void*>(target);
    auto state = std::make_shared<detail::TweenState>(key, object, duration);
    auto from = std::make_shared<float>();
    state->Start = [target, from] { *from = target->Alpha(); };
    state->Apply = [target, from, to](float eased) { target->SetAlpha(Blend(*from, to, eased)); };
    return Register(std::move(state));
}

Tween Tweens::ShakePosition(Transform* target, float duration, Vector3 strength, int32_t vibrato, float randomness,
                            bool fadeOut) {
    auto& random = TweenSystem::Current().Random();
    // Duration 0.5 at vibrato 10 gives 5 segments. The minimum of 2 leaves one offset plus the
    // return, and keeps the divisor segments - 1 above 0.
    const int32_t segments = std::max(2, static_cast<int32_t>(std::lround(duration * static_cast<float>(vibrato))));
    std::uniform_real_distribution<float> anyAngle(0.0f, 360.0f);
    // The distribution needs its lower bound not to exceed the upper one, hence the absolute value
    // for a negative randomness.
    std::uniform_real_distribution<float> turn(-std::fabs(randomness), std::fabs(randomness));
    std::uniform_real_distribution<float> depth(-1.0f, 1.0f);
    // offsets[i] is reached at the end of segment i; the last segment returns to the start.
    std::vector<Vector3> offsets(static_cast<size_t>(segments));
    float angle = anyAngle(random);
    for (int32_t i = 0; i + 1 < segments; ++i) {
        // Each offset points roughly opposite the one before: with randomness 90 the turn lies
        // between 90 and 270 degrees.
        if (i > 0) angle += 180.0f + turn(random);
        // With 5 segments and fadeOut the amplitudes are 1, 0.75, 0.5 and 0.25; the loop leaves
        // offsets[4] at its default.
        const float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments - 1) : 1.0f;
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        offsets[static_cast<size_t>(i)] = Vector3{std::cos(radians) * strength.x, std::sin(radians) * strength.y,
                                                  depth(random) * strength.z} *
                                          amplitude;
    }

    auto state = std::make_shared<detail::TweenState>(target, target->gameObject(), duration);
    // Linear progress gives each segment the same share of the duration.
    state->Easing = Ease::Linear;
    auto origin = std::make_shared<Vector3>();
    state->Start = [target, origin] { *origin = target->LocalPosition(); };
    state->Apply = [target, origin, offsets = std::move(offsets), segments](float progress) {
        // Progress 0.5 over 5 segments gives 2.5, which is halfway from offsets[1] to offsets[2].
        const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(segments);
        // At progress 1 the product equals segments, one past the last index; the minimum keeps
        // the last segment, whose blend is then exactly 1.
        const int32_t segment = std::min(segments - 1, static_cast<int32_t>(along));
        const Vector3 from = segment == 0 ? Vector3{} : offsets[static_cast<size_t>(segment - 1)];
        const Vector3 to = offsets[static_cast<size_t>(segment)];
        target->SetLocalPosition(*origin + Blend(from, to, along - static_cast<float>(segment)));
    };
    return Register(std::move(state));
}

Tween Tweens::Float(const Object* owner, float from, float to, float duration, std::function<void(float)> onValue) {
    // The owner is both key and lifetime; with a null owner no destruction ends the tween. No
    // Start is needed because the caller supplies the start value.
    auto state = std::make_shared<detail::TweenState>(owner, owner, duration);
    state->Apply = [from, to, onValue = std::move(onValue)](float eased) { onValue(Blend(from, to, eased)); };
    return Register(std::move(state));
}

Tween Tweens::Int(const Object* owner, int32_t from, int32_t to, float duration,
                  std::function<void(int32_t)> onValue) {
    auto state = std::make_shared<detail::TweenState>(owner, owner, duration);
    state->Apply = [from, to, onValue = std::move(onValue)](float eased) {
        const float value = Blend(static_cast<float>(from), static_cast<float>(to), eased);
        // Rounds to the nearest integer, where a plain cast would truncate: 2.7 is reported as 3.
        // In the default rounding mode ties go to the even number, so 2.5 gives 2.
        onValue(static_cast<int32_t>(std::nearbyint(value)));
    };
    return Register(std::move(state));
}

Tween Tweens::DelayedCall(const Object* owner, float delay, std::function<void()> callback) {
    // The delay is passed as the duration, so the call happens when the tween runs out, and
    // Kill(true) finishes it without running Elapsed.
    auto state = std::make_shared<detail::TweenState>(owner, owner, delay);
    state->Elapsed = std::move(callback);
    return Register(std::move(state));
}

void Tweens::KillTweensOf(const Transform* target, bool complete) {
    TweenSystem::Current().KillTweensOf(target, complete);
}

void Tweens::KillTweensOf(const Object* target, bool complete) {
    auto& system = TweenSystem::Current();
    system.KillTweensOf(target, complete);
    // Transform tweens are keyed by the transform and owner tweens by the object, so a GameObject
    // needs both passes.
    if (const auto* go = dynamic_cast<const GameObject*>(target)) system.KillTweensOf(go->transform(), complete);
}

}  // namespace engine
