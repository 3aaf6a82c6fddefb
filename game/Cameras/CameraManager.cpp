/*
 * Moves the camera between the mascot and queued focus targets. Each frame drops dead requests
 * from the front of the queue, then starts the next request, counts down the current one or goes
 * back to the mascot. Visits and returns both set the follow target, the zoom and the damping, and
 * the zoom buttons change the size that a return restores.
 */
#include "game/Cameras/CameraManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

namespace game {

ENGINE_REGISTER_COMPONENT(CameraManager);

namespace {
constexpr float kZoomStep = 5.0f;
constexpr float kZoomButtonSeconds = 0.5f;
constexpr float kReturnSeconds = 1.0f;
constexpr float kVisitDamping = 2.0f;
}  // namespace

CameraManager::PlayerLookup& CameraManager::Player() {
    static PlayerLookup lookup;
    return lookup;
}

void CameraManager::SetPlayerLookup(PlayerLookup lookup) { Player() = std::move(lookup); }

void CameraManager::Awake() {
    RegisterInstance(this);
    // Read before a visit can overwrite the rig's damping; the return eases back to these values.
    _defaultXDamping = virtualCamera->xDamping;
    _defaultYDamping = virtualCamera->yDamping;
}

void CameraManager::Start() {
    _currentPlayerZoom = DEFAULT_ZOOM;
    SetZoom(DEFAULT_ZOOM, kReturnSeconds);
}

void CameraManager::Update() {
    DropDestroyedTargets();
    if (_currentTargetIsPlayer && followTargetsQueue.empty()) return;
    // Also true on the first frame with no request, since the target flag starts false: that is
    // how the camera first attaches to the mascot.
    if (followTargetsQueue.empty() && followCooldown <= 0.0f) {
        ReturnToPlayer();
        return;
    }
    if (!followTargetsQueue.empty() && followCooldown <= 0.0f) FollowNewTarget();
    // Starts counting in the same frame the visit begins. The next request waits until this
    // reaches zero, even if the current target is destroyed meanwhile.
    if (followCooldown > 0.0f) followCooldown -= engine::Time::DeltaTime();
}

void CameraManager::DropDestroyedTargets() {
    while (!followTargetsQueue.empty() && !followTargetsQueue.front().Target) followTargetsQueue.pop_front();
}

engine::Transform* CameraManager::CurrentFocusTarget() const { return virtualCamera->follow.Get(); }

void CameraManager::AddFollowTarget(engine::Transform* target, float duration, float zoomValue) {
    followTargetsQueue.emplace_back(target, duration, zoomValue);
}

void CameraManager::FollowNewTarget() {
    CameraFollowData request = std::move(followTargetsQueue.front());
    followTargetsQueue.pop_front();
    virtualCamera->follow = request.Target;
    followCooldown = request.Duration;
    SetZoom(request.ZoomValue, request.Duration);
    _currentTargetIsPlayer = false;
    // A return still easing the damping would overwrite the visit's values on its next step.
    _dampingTween.Kill();
    virtualCamera->xDamping = kVisitDamping;
    virtualCamera->yDamping = kVisitDamping;
}

void CameraManager::ReturnToPlayer() {
    const auto& player = Player();
    virtualCamera->follow = player ? player() : nullptr;
    _currentTargetIsPlayer = true;
    SetZoom(_currentPlayerZoom, kReturnSeconds);
    // Both axes in one tween, from where they are.
    _dampingTween.Kill();
    const float fromX = virtualCamera->xDamping;
    const float fromY = virtualCamera->yDamping;
    // Linear blend by t: from 2 to a default of 1, t = 0.5 gives 1.5.
    _dampingTween = engine::Tweens::Float(this, 0.0f, 1.0f, kReturnSeconds, [this, fromX, fromY](float t) {
        virtualCamera->xDamping = fromX + (_defaultXDamping - fromX) * t;
        virtualCamera->yDamping = fromY + (_defaultYDamping - fromY) * t;
    });
}

void CameraManager::SetZoom(float zoomValue, float duration) {
    _zoomTween.Kill();
    _zoomTween = engine::Tweens::Float(this, virtualCamera->orthographicSize, zoomValue, duration,
                                       [this](float size) { virtualCamera->orthographicSize = size; });
}

void CameraManager::ZoomIn() { StepZoom(-kZoomStep, CLOSEUP_ZOOM); }

void CameraManager::ZoomOut() { StepZoom(kZoomStep, FAR_ZOOM); }

void CameraManager::StepZoom(float step, float limit) {
    const float from = virtualCamera->orthographicSize;
    // Clamped in the direction of the step: zooming in from 10 gives max(5, 8) = 8, zooming out
    // from 10 gives min(15, 18) = 15.
    const float to = step < 0.0f ? std::max(from + step, limit) : std::min(from + step, limit);
    SetZoom(to, kZoomButtonSeconds);
    _currentPlayerZoom = to;
}

}  // namespace game
