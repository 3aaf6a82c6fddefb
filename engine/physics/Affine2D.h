#pragma once
// A 2D affine map: the plane part of an object's transform (rotation about z, scale, and the mirror a turn of
// 180 degrees about y gives), used to place collider and obstacle shapes in the world.
#include "engine/core/Vector.h"

namespace engine {

class Transform;

struct Affine2D {
    Vector2 AxisX{1.0f, 0.0f};
    Vector2 AxisY{0.0f, 1.0f};
    Vector2 Origin{};

    Vector2 Apply(Vector2 p) const { return Origin + AxisX * p.x + AxisY * p.y; }
    // The largest stretch of the map, for circles under uneven scale.
    float MaxScale() const;
    bool NearlyEquals(const Affine2D& other, float tolerance) const;

    static Affine2D Of(const Transform& transform);
};

}  // namespace engine
