#pragma once
// A circle collider centred on its offset. Under uneven scale it takes the larger stretch.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    void VisitFields(FieldVisitor& v) override;

protected:
    void LocalShapes(std::vector<ConvexShape2D>& out) const override;
};

}  // namespace engine
