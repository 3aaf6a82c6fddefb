/*
 * Moves a camera towards a target after the frame's updates. The view size is applied even without
 * a follow target; only x and y are followed, so the camera keeps its own z.
 */
#include "engine/render/FollowCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/time/Time.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(FollowCamera);

namespace {
// Share of the gap left after one damping time: 1%.
constexpr float kResidualLog = 4.60517f;  // -ln(0.01)

float Damped(float gap, float damping, float deltaTime) {
    if (damping <= 0.0f) return gap;
    // The exponential makes the result independent of frame rate for a still target: two short
    // steps close as much as one long one. With damping 1 and deltaTime 0.5, about 10% of the gap
    // is left.
    return gap * (1.0f - std::exp(-kResidualLog * deltaTime / damping));
}
}  // namespace

void FollowCamera::VisitFields(FieldVisitor& v) {
    v.Field("follow", follow);
    v.Field("orthographicSize", orthographicSize);
    v.Field("xDamping", xDamping);
    v.Field("yDamping", yDamping);
    v.Field("camera", camera);
}

void FollowCamera::LateUpdate() {
    // Found once, not every frame: the search walks every object of the scene.
    if (!camera) camera = Camera::Main();
    Camera* target = camera.Get();
    if (!target) return;
    target->orthographicSize = orthographicSize;
    if (!follow) return;
    Transform* cameraTransform = target->transform();
    Vector3 position = cameraTransform->Position();
    const Vector3 goal = follow->Position();
    // The flag is cleared only once there is a target, so a target assigned late is still snapped
    // to.
    if (_snap) {
        position.x = goal.x;
        position.y = goal.y;
        _snap = false;
    } else {
        const float dt = Time::DeltaTime();
        position.x += Damped(goal.x - position.x, xDamping, dt);
        position.y += Damped(goal.y - position.y, yDamping, dt);
    }
    cameraTransform->SetPosition(position);
}

}  // namespace engine
