#pragma once
// The engine's one Box2D world (an engine system, made on first use by a body or collider). Each fixed step,
// in FramePhase::PhysicsStep after FixedUpdate:
//   1. transforms moved by code, body types and shape changes are carried into the world;
//   2. Box2D steps (no gravity): dynamic bodies move by their velocity (or to their MovePosition target) and are
//      stopped by solid colliders;
//   3. dynamic and moving kinematic bodies write their positions back to their transforms;
//   4. trigger contacts are found by exact overlap tests over Box2D's broad phase, not by its contact
//      listener, so sensor-to-sensor and sensor-to-static pairs count like any other (see ITriggerListener);
//   5. the buffered enter, stay and exit calls are made.
// There are no collision layers: every solid collider stops every dynamic body, every trigger sees everything.
// A pair of colliders that both stay still (static ones or static bodies) is never tested.
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/physics/ConvexShape2D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class b2World;
class b2Fixture;

namespace engine {

class Collider2D;
class DebugDrawSink;
class GameObject;
class Rigidbody2D;

class PhysicsWorld2D final : public EngineSystem {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    uint32_t Phases() const override;
    void Run(FramePhase phase) override;
    void OnSceneUnloaded() override;

    // Every enabled collider, solid and trigger ones in their own colours.
    void Draw(DebugDrawSink& sink) const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    enum class Contact { Enter, Stay, Exit };
    struct TriggerPair {
        Handle<Collider2D> first, second;  // first has the lower instance id
        uint64_t firstStep = 0, lastStep = 0;
    };
    struct TriggerEvent {
        Contact contact;
        Handle<Collider2D> self, other;
    };

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);

    void Step();
    void StartMoves();
    void EndMoves();
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    Rigidbody2D* BodyFor(const Collider2D& collider) const;
    void DestroyFixtures(Collider2D& collider);
    void WriteBack();
    void FindTouchingPairs();
    void CollectContacts();
    void Dispatch(const TriggerEvent& event);
    void Notify(GameObject& receiver, const TriggerEvent& event);

    std::unique_ptr<b2World> _world;
    std::vector<Rigidbody2D*> _bodies;  // enabled ones; each removes itself when disabled
    std::unordered_map<const GameObject*, Rigidbody2D*> _bodyByObject;
    std::vector<Collider2D*> _colliders;
    std::map<std::pair<uint64_t, uint64_t>, TriggerPair> _pairs;
    std::vector<TriggerEvent> _exits, _enters, _stays;
    struct Move {
        Rigidbody2D* body;
        Vector2 velocity;  // the body's own, given back after the step
    };
    std::vector<Move> _moves;
    std::vector<ConvexShape2D> _shapeScratch;
    std::vector<b2Fixture*> _hits;
    uint64_t _step = 0;
};

}  // namespace engine
