#pragma once
// A polygon collider: one outline, concave allowed, split into convex pieces (see PolygonPartition).
#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points;

    void VisitFields(FieldVisitor& v) override;

protected:
    void LocalShapes(std::vector<ConvexShape2D>& out) const override;

private:
    // The partition of the points last seen; the world asks for the shapes every step.
    mutable std::vector<Vector2> _partitionedPoints;
    mutable std::vector<ConvexShape2D> _pieces;
};

}  // namespace engine
