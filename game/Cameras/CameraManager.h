#pragma once
// Drives the market camera through the follow rig: it follows the mascot at the player's zoom, shows queued
// focus requests one after another (each for its duration at its zoom) and then returns to the mascot. The
// player acts only while the camera follows it. The latest instance wins.
//
// One zoom tween and one damping tween run at a time: a new zoom or focus kills the running one, so two
// tweens never fight over the size. A queued request whose target was destroyed meanwhile is skipped.
#include "game/Cameras/CameraFollowData.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/render/FollowCamera.h"
#include "engine/tween/Tween.h"

#include <deque>
#include <functional>

namespace game {

class CameraManager final : public engine::Component,
                            public engine::Singleton<CameraManager, engine::SingletonPolicy::LatestWins> {
public:
    static constexpr float CLOSEUP_ZOOM = 8.0f;
    static constexpr float DEFAULT_ZOOM = 13.0f;
    static constexpr float FAR_ZOOM = 18.0f;

    // Where the mascot stands: answered by the player character of the scene; without one the camera has no
    // mascot to return to and stays where it is.
    using PlayerLookup = std::function<engine::Transform*()>;
    // Null unregisters.
    static void SetPlayerLookup(PlayerLookup lookup);

    // The follow rig: its target, orthographic size and damping.
    engine::Handle<engine::FollowCamera> virtualCamera;

    bool IsFollowingPlayer() const { return _currentTargetIsPlayer; }
    engine::Transform* CurrentFocusTarget() const;
    float CurrentPlayerZoom() const { return _currentPlayerZoom; }

    // Queues a focus request; it starts at the next frame step when the camera follows the mascot.
    void AddFollowTarget(engine::Transform* target, float duration, float zoomValue);
    // The zoom buttons: a step of 5 towards the close-up or the far zoom, over 0.5 s; the return to the mascot
    // uses the new zoom.
    void ZoomIn();
    void ZoomOut();
    // Tweens the rig's orthographic size from its present value.
    void SetZoom(float zoomValue, float duration);
    void ReturnToPlayer();
    void FollowNewTarget();

    void VisitFields(engine::FieldVisitor& v) override { v.Field("virtualCamera", virtualCamera); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static PlayerLookup& Player();
    void StepZoom(float step, float limit);
    void DropDestroyedTargets();

    float _defaultXDamping = 0.0f;
    float _defaultYDamping = 0.0f;
    std::deque<CameraFollowData> followTargetsQueue;
    float followCooldown = 0.0f;
    bool _currentTargetIsPlayer = false;
    float _currentPlayerZoom = DEFAULT_ZOOM;
    engine::Tween _zoomTween;
    engine::Tween _dampingTween;
};

}  // namespace game
