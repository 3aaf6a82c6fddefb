/*
 * Flattens a 3D transform to the plane and measures or compares such maps.
 */
#include "engine/physics/Affine2D.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Affine2D::MaxScale() const { return std::max(AxisX.Magnitude(), AxisY.Magnitude()); }

bool Affine2D::NearlyEquals(const Affine2D& other, float tolerance) const {
    auto near = [tolerance](Vector2 a, Vector2 b) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    };
    return near(AxisX, other.AxisX) && near(AxisY, other.AxisY) && near(Origin, other.Origin);
}

Affine2D Affine2D::Of(const Transform& transform) {
    Quaternion rotation = transform.Rotation();
    Vector3 scale = transform.LossyScale();
    Affine2D map;
    // Each axis is scaled, turned in 3D, then loses its z: at scale 1, a half turn about y makes
    // AxisX (-1, 0) and leaves AxisY (0, 1), which is the mirror.
    map.AxisX = (rotation * Vector3{scale.x, 0.0f, 0.0f}).XY();
    map.AxisY = (rotation * Vector3{0.0f, scale.y, 0.0f}).XY();
    map.Origin = transform.Position().XY();
    return map;
}

}  // namespace engine
