/*
 * Builds circles and small polygons as plain values, maps them into other spaces, judges whether
 * they are big enough to use, and turns them into outlines.
 */
#include "engine/physics/ConvexShape2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {
// Box2D welds corners closer than half its linear slop and needs a real area; stay clear of both.
constexpr float kWeldDistance = 0.0025f;
constexpr float kMinArea = 1e-5f;
}  // namespace

ConvexShape2D ConvexShape2D::Circle(Vector2 center, float radius) {
    ConvexShape2D shape;
    shape.IsCircle = true;
    shape.Center = center;
    shape.Radius = radius;
    return shape;
}

ConvexShape2D ConvexShape2D::Polygon(std::span<const Vector2> corners) {
    if (corners.size() > static_cast<size_t>(kMaxPoints))
        throw std::invalid_argument("a convex shape holds at most 8 corners");
    ConvexShape2D shape;
    // Slots past Count stay zero, so equal corners also compare equal memberwise.
    shape.Count = static_cast<int>(corners.size());
    std::copy(corners.begin(), corners.end(), shape.Points.begin());
    return shape;
}

ConvexShape2D ConvexShape2D::Transformed(const Affine2D& map) const {
    ConvexShape2D shape = *this;
    if (IsCircle) {
        shape.Center = map.Apply(Center);
        // A circle stays a circle: radius 0.5 under scale (2, 1) becomes 1, not an ellipse.
        shape.Radius = Radius * map.MaxScale();
        return shape;
    }
    for (int i = 0; i < Count; ++i) shape.Points[static_cast<size_t>(i)] = map.Apply(Points[static_cast<size_t>(i)]);
    return shape;
}

bool ConvexShape2D::IsDegenerate() const {
    // The negated test also catches a NaN radius.
    if (IsCircle) return !(Radius > kWeldDistance);
    if (Count < 3) return true;
    for (int i = 0; i < Count; ++i)
        for (int j = i + 1; j < Count; ++j)
            if ((Points[static_cast<size_t>(i)] - Points[static_cast<size_t>(j)]).SqrMagnitude() <
                kWeldDistance * kWeldDistance)
                return true;
    // Shoelace sum, negative for clockwise corners, hence the fabs below. A unit square sums to 2
    // and has area 1.
    float twiceArea = 0.0f;
    for (int i = 0; i < Count; ++i) {
        Vector2 a = Points[static_cast<size_t>(i)];
        Vector2 b = Points[static_cast<size_t>((i + 1) % Count)];
        twiceArea += a.x * b.y - a.y * b.x;
    }
    return std::fabs(twiceArea) * 0.5f < kMinArea;
}

void ConvexShape2D::Outline(std::vector<Vector2>& out, int circleSegments) const {
    out.clear();
    if (!IsCircle) {
        out.assign(Corners().begin(), Corners().end());
        return;
    }
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(circleSegments);
    // Pushing the corners out makes the sides touch the circle instead of cutting it: 16 segments
    // and radius 1 give about 1.02. At least 3 segments are needed, as the cosine falls to 0 at 2.
    const float outer = Radius / std::cos(step * 0.5f);
    for (int i = 0; i < circleSegments; ++i) {
        float angle = step * static_cast<float>(i);
        out.push_back(Center + Vector2{std::cos(angle), std::sin(angle)} * outer);
    }
}

}  // namespace engine
