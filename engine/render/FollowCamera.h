#pragma once
// A follow rig for the camera (a virtual camera): in LateUpdate it moves the camera towards its follow target,
// each axis damped, and gives the camera its orthographic size. A damping is about the seconds the camera takes to
// close the gap (0 snaps); the first frame after it is enabled snaps.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace engine {

class FollowCamera : public Component {
public:
    Handle<Transform> follow;
    float orthographicSize = 5.0f;
    float xDamping = 1.0f;
    float yDamping = 1.0f;
    Handle<Camera> camera;  // Camera::Main(), found at the first frame without one

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override { _snap = true; }
    void LateUpdate() override;

private:
    bool _snap = true;
};

}  // namespace engine
