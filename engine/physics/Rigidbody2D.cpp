/*
 * Forwards a body component's state to its Box2D body while enabled, and keeps the velocity itself
 * while there is none.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody2D);

void Rigidbody2D::VisitFields(FieldVisitor& v) { v.Field("bodyType", bodyType); }

Vector2 Rigidbody2D::Velocity() const {
    // RemoveBody saved the last simulated velocity here.
    if (!_body) return _velocity;
    b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // Stored in both cases, so a value set before enabling reaches AddBody.
    _velocity = velocity;
    if (_body) _body->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::MovePosition(Vector2 position) { _moveTarget = position; }

void Rigidbody2D::OnEnable() { Engine::Current().System<PhysicsWorld2D>().AddBody(*this); }

void Rigidbody2D::OnDisable() {
    _moveTarget.reset();
    if (_world) _world->RemoveBody(*this);
}

}  // namespace engine
