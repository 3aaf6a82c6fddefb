#pragma once
// The tweens the game makes. Each is bound to its target's lifetime (the object of a transform or of an alpha
// target; the owner given to value tweens and delayed calls, none when null): a destroyed target ends its
// tweens silently. Durations are in scaled seconds unless the tween is set to unscaled time.
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>

namespace engine {

class IAlphaTarget;
class Object;
class Transform;

class Tweens {
public:
    static Tween Scale(Transform* target, Vector3 to, float duration);
    static Tween ScaleY(Transform* target, float to, float duration);
    static Tween LocalMove(Transform* target, Vector3 to, float duration);
    static Tween Move(Transform* target, Vector3 to, float duration);
    static Tween Fade(IAlphaTarget* target, float to, float duration);
    // Shakes the local position around where it was when the shake started and ends back there: about
    // duration x vibrato random offsets of up to `strength` per axis, each turned from the opposite of the last
    // by up to `randomness` degrees; with fadeOut they shrink towards the end. Runs linearly by default.
    static Tween ShakePosition(Transform* target, float duration, Vector3 strength, int32_t vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween Float(const Object* owner, float from, float to, float duration, std::function<void(float)> onValue);
    // Whole numbers: the tweened value rounded to the nearest, halves to even.
    static Tween Int(const Object* owner, int32_t from, int32_t to, float duration,
                     std::function<void(int32_t)> onValue);
    // A timer: `callback` runs when `delay` has passed (see Tween::Kill for completing it early).
    static Tween DelayedCall(const Object* owner, float delay, std::function<void()> callback);

    // Kills every tween of the transform.
    static void KillTweensOf(const Transform* target, bool complete = false);
    // Kills every tween whose target or owner is the object; for a game object, its transform's too.
    static void KillTweensOf(const Object* target, bool complete = false);
};

}  // namespace engine
