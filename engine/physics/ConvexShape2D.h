#pragma once
// One convex piece of a collider or obstacle: a circle, or a convex polygon of at most kMaxPoints corners (the
// most a Box2D polygon holds). Plain value, compared by value, so a rebuilt shape is noticed cheaply.
#include "engine/core/Vector.h"
#include "engine/physics/Affine2D.h"

#include <array>
#include <span>
#include <vector>

namespace engine {

struct ConvexShape2D {
    static constexpr int kMaxPoints = 8;

    bool IsCircle = false;
    Vector2 Center{};
    float Radius = 0.0f;
    int Count = 0;
    std::array<Vector2, kMaxPoints> Points{};

    static ConvexShape2D Circle(Vector2 center, float radius);
    // At most kMaxPoints corners of a convex polygon, in either winding.
    static ConvexShape2D Polygon(std::span<const Vector2> corners);

    std::span<const Vector2> Corners() const { return {Points.data(), static_cast<size_t>(Count)}; }
    ConvexShape2D Transformed(const Affine2D& map) const;
    // Too small to collide with: a zero radius, fewer than three distinct corners, or no area.
    bool IsDegenerate() const;
    // The outline as points; a circle as a regular polygon around it (so it covers the whole circle).
    void Outline(std::vector<Vector2>& out, int circleSegments) const;

    bool operator==(const ConvexShape2D&) const = default;
};

}  // namespace engine
