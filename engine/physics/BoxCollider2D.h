#pragma once
// A rectangle collider centred on its offset.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};

    void VisitFields(FieldVisitor& v) override;

protected:
    void LocalShapes(std::vector<ConvexShape2D>& out) const override;
};

}  // namespace engine
