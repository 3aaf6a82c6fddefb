/*
 * Places a collider's own pieces in the world with one map read from the transform at the moment
 * of the call, and ties its place in the physics world to being enabled.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

void Collider2D::VisitFields(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger);
    v.Field("offset", offset);
}

std::vector<ConvexShape2D> Collider2D::WorldShapes() const {
    std::vector<ConvexShape2D> shapes;
    LocalShapes(shapes);
    Affine2D toWorld = Affine2D::Of(*transform());
    for (ConvexShape2D& shape : shapes) shape = shape.Transformed(toWorld);
    return shapes;
}

void Collider2D::OnEnable() { Engine::Current().System<PhysicsWorld2D>().AddCollider(*this); }

// A collider that holds no world has nothing to leave.
void Collider2D::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

}  // namespace engine
