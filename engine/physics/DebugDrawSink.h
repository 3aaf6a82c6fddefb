#pragma once
// Where the simulation's debug overlay goes: lines and closed polygons in world units. The renderer plugs one
// in through DebugDraw; tests record into one.
#include "engine/core/Vector.h"

#include <span>

namespace engine {

class DebugDrawSink {
public:
    virtual ~DebugDrawSink() = default;
    virtual void Line(Vector2 from, Vector2 to, Color color) = 0;
    // A closed outline through the points, in order.
    virtual void Polygon(std::span<const Vector2> points, Color color) = 0;
};

}  // namespace engine
