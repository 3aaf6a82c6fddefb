#pragma once
// A body in the engine's 2D physics world (no gravity; it never turns). Dynamic bodies move by their velocity
// in the physics step, are stopped by solid colliders and write their position back to the transform after the
// step. Kinematic bodies move by their velocity too but nothing stops them; static bodies stay. A transform
// moved by code (any kind of body) is carried into the world before the next step, as a jump.
// The colliders on its object and below it (down to another Rigidbody2D) move with it.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector.h"

#include <optional>
#include <utility>

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::pair<RigidbodyType2D, const char*> table[] = {
        {RigidbodyType2D::Dynamic, "Dynamic"},
        {RigidbodyType2D::Kinematic, "Kinematic"},
        {RigidbodyType2D::Static, "Static"},
    };
};

class PhysicsWorld2D;

class Rigidbody2D final : public Component {
public:
    // Read at every physics step, so it may change during play.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;

    // World units per second. Kept while the body is outside the world (object inactive).
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Moves the body to a world position in the next physics step, as a walk rather than a jump: a dynamic body
    // is stopped by solid colliders on the way and slides along them, at any step length. Its own velocity is
    // left as it was. A later call before the step replaces the target; a disabled body forgets it.
    void MovePosition(Vector2 position);

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld2D;

    PhysicsWorld2D* _world = nullptr;
    b2Body* _body = nullptr;
    Vector2 _velocity{};
    std::optional<Vector2> _moveTarget;
    Vector2 _syncedPosition{};  // the transform position the body was last placed at or wrote back
};

}  // namespace engine
