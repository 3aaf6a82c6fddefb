/*
 * Describes a circle as a single round piece at its offset, leaving scale to the shape's own
 * transform step.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("radius", radius);
}

void CircleCollider2D::LocalShapes(std::vector<ConvexShape2D>& out) const {
    out.push_back(ConvexShape2D::Circle(offset, radius));
}

}  // namespace engine
