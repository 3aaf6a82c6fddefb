/*
 * Turns an outline into convex pieces for the physics world, keeping the last partition until the
 * points change.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/PolygonPartition.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("points", points);
}

void PolygonCollider2D::LocalShapes(std::vector<ConvexShape2D>& out) const {
    if (points != _partitionedPoints) {
        _partitionedPoints = points;
        _pieces = PolygonPartition::ConvexPieces(points);
    }
    // Copied by value, so the offset never reaches the cached pieces; changing it needs no new
    // partition.
    for (ConvexShape2D piece : _pieces) {
        for (int i = 0; i < piece.Count; ++i) piece.Points[static_cast<size_t>(i)] += offset;
        out.push_back(piece);
    }
}

}  // namespace engine
