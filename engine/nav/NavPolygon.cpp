/*
 * Turns a collider shape into a navigation outline with its bounds, and tells whether two outlines
 * match closely enough.
 */
#include "engine/nav/NavPolygon.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kCircleSegments = 16;
}

NavPolygon NavPolygon::FromShape(const ConvexShape2D& shape) {
    NavPolygon polygon;
    shape.Outline(polygon.Points, kCircleSegments);
    // A polygon shape without corners gives an empty outline whose bounds stay zero.
    if (polygon.Points.empty()) return polygon;
    polygon.Min = polygon.Max = polygon.Points.front();
    for (Vector2 p : polygon.Points) {
        polygon.Min = {std::min(polygon.Min.x, p.x), std::min(polygon.Min.y, p.y)};
        polygon.Max = {std::max(polygon.Max.x, p.x), std::max(polygon.Max.y, p.y)};
    }
    return polygon;
}

// Corners are compared by index, so the same outline started at another corner counts as
// different.
bool NavPolygon::NearlyEquals(const NavPolygon& other, float tolerance) const {
    if (Points.size() != other.Points.size()) return false;
    for (size_t i = 0; i < Points.size(); ++i)
        if (Vector2::Distance(Points[i], other.Points[i]) > tolerance) return false;
    return true;
}

}  // namespace engine
