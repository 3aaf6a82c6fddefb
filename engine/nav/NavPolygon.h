#pragma once
// A convex outline on the navigation plane (world x, y), with its bounds: a piece of walkable floor or an area
// cut out of it.
#include "engine/core/Vector.h"
#include "engine/physics/ConvexShape2D.h"

#include <vector>

namespace engine {

struct NavPolygon {
    std::vector<Vector2> Points;
    Vector2 Min{}, Max{};

    // Circles become regular polygons around them.
    static NavPolygon FromShape(const ConvexShape2D& shape);
    bool Overlaps(Vector2 min, Vector2 max) const {
        return Min.x <= max.x && Max.x >= min.x && Min.y <= max.y && Max.y >= min.y;
    }
    bool operator==(const NavPolygon& other) const { return Points == other.Points; }
    // The same corners, none farther than tolerance from its counterpart.
    bool NearlyEquals(const NavPolygon& other, float tolerance) const;
};

}  // namespace engine
