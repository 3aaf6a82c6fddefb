/*
 * Describes a box as one four-cornered polygon and adds its size to the base collider's fields.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

#include <array>

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("size", size);
}

void BoxCollider2D::LocalShapes(std::vector<ConvexShape2D>& out) const {
    Vector2 half = size * 0.5f;
    // Counter-clockwise for a positive size: size (2, 1) at offset (0, 0) starts at (-1, -0.5) and
    // goes on to (1, -0.5).
    const std::array<Vector2, 4> corners{offset + Vector2{-half.x, -half.y}, offset + Vector2{half.x, -half.y},
                                         offset + Vector2{half.x, half.y}, offset + Vector2{-half.x, half.y}};
    out.push_back(ConvexShape2D::Polygon(corners));
}

}  // namespace engine
