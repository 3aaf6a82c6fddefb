#pragma once
// Base of the 2D colliders. A collider moves with the nearest enabled Rigidbody2D on its object or up its
// parents; without one it is a static collider of its own. Its shape follows the object's transform (position,
// rotation about z, scale, and the mirror of a turn about y). A solid collider stops dynamic bodies; a trigger
// stops nothing and reports contacts to ITriggerListener components (see there for the rules).
// Shape fields may change during play: the world rebuilds the shape at the next physics step.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/ConvexShape2D.h"

#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset{};

    // The body it moves with (the one it was last attached to when it is disabled), or null for a static collider.
    Rigidbody2D* AttachedRigidbody() const { return _attachedBody.Get(); }
    // Its convex pieces in world units, from the transform as it is now.
    std::vector<ConvexShape2D> WorldShapes() const;

    void VisitFields(FieldVisitor& v) override;

protected:
    // The convex pieces in the collider's own space, offset included.
    virtual void LocalShapes(std::vector<ConvexShape2D>& out) const = 0;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld2D;

    PhysicsWorld2D* _world = nullptr;
    Handle<Rigidbody2D> _attachedBody;
    Rigidbody2D* _attachedInWorld = nullptr;  // what the fixtures hang on now (null: _ownBody)
    b2Body* _ownBody = nullptr;
    std::vector<b2Fixture*> _fixtures;
    // What the fixtures were built from, to notice changes.
    Affine2D _builtFrame;
    bool _builtTrigger = false;
    std::vector<ConvexShape2D> _builtShapes;
};

}  // namespace engine
