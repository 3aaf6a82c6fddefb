#pragma once
// One focus request of the camera: look at a target for a while at a zoom.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace game {

struct CameraFollowData {
    CameraFollowData(engine::Transform* target, float duration, float zoomValue)
        : Target(target), Duration(duration), ZoomValue(zoomValue) {}

    engine::Handle<engine::Transform> Target;
    float Duration;
    // The rig's orthographic size to reach.
    float ZoomValue;
};

}  // namespace game
