#pragma once
// Splits a simple polygon (concave allowed, either winding) into convex pieces that Box2D and Recast take.
#include "engine/core/Vector.h"
#include "engine/physics/ConvexShape2D.h"

#include <span>
#include <vector>

namespace engine {

class PolygonPartition {
public:
    // The polygon itself when it is convex with at most ConvexShape2D::kMaxPoints corners, otherwise its
    // triangles (ear clipping). Repeated and collinear corners are dropped first; fewer than three corners
    // left give no piece. A self-crossing outline gives the pieces found before the clipping got stuck.
    static std::vector<ConvexShape2D> ConvexPieces(std::span<const Vector2> polygon);
};

}  // namespace engine
