#pragma once
// Plane geometry for the content tests that measure a market floor: how far a point lies from a collider's
// convex piece, whether it lies inside the walkable outline, and an axis-aligned box around a collider.
#include "engine/core/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexShape2D.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace game::content {

// 0 inside the shape (its edge included), else the distance to its outline.
inline float DistanceTo(const engine::ConvexShape2D& shape, engine::Vector2 p) {
    if (shape.IsCircle) return std::max(0.0f, (p - shape.Center).Magnitude() - shape.Radius);
    const auto corners = shape.Corners();
    bool positive = false, negative = false;
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        positive = positive || cross > 0.0f;
        negative = negative || cross < 0.0f;
        const engine::Vector2 ab = b - a;
        const float t = std::clamp(engine::Vector2::Dot(p - a, ab) / engine::Vector2::Dot(ab, ab), 0.0f, 1.0f);
        nearest = std::min(nearest, (p - (a + ab * t)).Magnitude());
    }
    return positive && negative ? nearest : 0.0f;
}

inline float DistanceTo(const engine::Collider2D& collider, engine::Vector2 p) {
    float nearest = std::numeric_limits<float>::max();
    for (const auto& shape : collider.WorldShapes()) nearest = std::min(nearest, DistanceTo(shape, p));
    return nearest;
}

// Even-odd test against a closed outline.
inline bool InsideOutline(const std::vector<engine::Vector2>& outline, engine::Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const engine::Vector2 a = outline[i], b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

struct Box {
    engine::Vector2 min, max;
    engine::Vector2 Centre() const { return (min + max) * 0.5f; }
    engine::Vector2 Size() const { return max - min; }
};

inline Box BoundsOf(const engine::Collider2D& collider) {
    constexpr float far = std::numeric_limits<float>::max();
    Box box{{far, far}, {-far, -far}};
    for (const auto& shape : collider.WorldShapes())
        for (engine::Vector2 p : shape.Corners()) {
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
        }
    return box;
}

}  // namespace game::content
