/*
 * Mirrors the enabled bodies and colliders in a b2World and turns overlaps found there into
 * trigger calls. Components enter through AddBody and AddCollider; from then on Step copies their
 * changes in, solves, and copies positions out. _syncedPosition is what tells a transform moved by
 * code from one the solver moved. Touching pairs live in _pairs across steps, stamped with the
 * step counter. The events drawn from them are buffered before a callback runs, so a callback that
 * adds or removes bodies or colliders does not disturb a walk over those containers.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DebugDraw.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Child colliders are placed relative to their body in floats; smaller drifts than this are not a move.
constexpr float kFrameTolerance = 1e-4f;
// Only the debug outline is cut into segments, 22.5 degrees each; the fixtures are true circles.
constexpr int kCircleSegments = 16;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the three enumerators, which then counts as static.
    return b2_staticBody;
}

// Reads back the pointer SyncCollider stores in each fixture it creates. The const_cast is needed
// because GetUserData is not a const method.
Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Gathers the fixtures of a broad-phase query into the caller's vector. It does not clear the
// vector, so the caller must do that before each query.
class CollectHits final : public b2QueryCallback {
public:
    explicit CollectHits(std::vector<b2Fixture*>& hits) : _hits(hits) {}
    bool ReportFixture(b2Fixture* fixture) override {
        _hits.push_back(fixture);
        // True asks Box2D to go on; false would end the query at the first fixture.
        return true;
    }

private:
    std::vector<b2Fixture*>& _hits;
};

}  // namespace

PhysicsWorld2D::PhysicsWorld2D() : _world(std::make_unique<b2World>(b2Vec2{0.0f, 0.0f})) {
    // A sleeping body would not notice a static collider moved onto it.
    _world->SetAllowSleeping(false);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components outliving the world (never in a running engine) must not reach into it.
    for (Rigidbody2D* body : _bodies) {
        body->_world = nullptr;
        body->_body = nullptr;
    }
    // The fixtures and bodies themselves are freed with _world, after this destructor's body, so
    // here the pointers are only dropped.
    for (Collider2D* collider : _colliders) {
        collider->_world = nullptr;
        collider->_ownBody = nullptr;
        collider->_fixtures.clear();
    }
}

uint32_t PhysicsWorld2D::Phases() const {
    return static_cast<uint32_t>(FramePhase::PhysicsStep) | static_cast<uint32_t>(FramePhase::Render);
}

void PhysicsWorld2D::Run(FramePhase phase) {
    if (phase == FramePhase::PhysicsStep) {
        Step();
    } else if (DebugDrawSink* sink = DebugDraw::ActiveSink()) {
        Draw(*sink);
    }
}

void PhysicsWorld2D::OnSceneUnloaded() {
    // Drops pairs that lost a collider. Pairs with both colliders alive stay, so the next step can
    // still report them.
    std::erase_if(_pairs, [](const auto& entry) { return !entry.second.first || !entry.second.second; });
}

// ---- registration --------------------------------------------------------------------------------------------

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    Vector2 position = body.transform()->Position().XY();
    b2BodyDef def;
    def.type = ToBox2D(body.bodyType);
    def.position = {position.x, position.y};
    def.fixedRotation = true;
    def.linearVelocity = {body._velocity.x, body._velocity.y};
    body._body = _world->CreateBody(&def);
    body._syncedPosition = position;
    body._world = this;
    _bodies.push_back(&body);
    // emplace keeps an existing entry: with two enabled bodies on one object, the colliders stay
    // with the one registered first.
    _bodyByObject.emplace(body.gameObject(), &body);
    // Colliders below it now move with it.
    for (Collider2D* collider : _colliders)
        if (BodyFor(*collider) != collider->_attachedInWorld) SyncCollider(*collider);
}

// Takes the body out and hands its colliders to the next body above, or to static bodies of their
// own. The velocity is saved first, since it is lost with the Box2D body and AddBody starts from
// it again. The colliders are synced last: BodyFor must no longer find this body by then.
void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
    body._velocity = {body._body->GetLinearVelocity().x, body._body->GetLinearVelocity().y};
    std::vector<Collider2D*> orphans;
    for (Collider2D* collider : _colliders) {
        if (collider->_attachedInWorld != &body) continue;
        collider->_fixtures.clear();  // they go with the Box2D body
        collider->_attachedInWorld = nullptr;
        orphans.push_back(collider);
    }
    _world->DestroyBody(body._body);
    body._body = nullptr;
    body._world = nullptr;
    std::erase(_bodies, &body);
    // A second body on the object may never have been the mapped one; then the entry belongs to
    // the other and stays.
    if (auto it = _bodyByObject.find(body.gameObject()); it != _bodyByObject.end() && it->second == &body) {
        _bodyByObject.erase(it);
        // Another enabled body on the same object takes its place.
        for (Rigidbody2D* other : _bodies)
            if (other->gameObject() == body.gameObject()) _bodyByObject.emplace(other->gameObject(), other);
    }
    for (Collider2D* collider : orphans) SyncCollider(*collider);
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
    collider._world = this;
    _colliders.push_back(&collider);
    SyncCollider(collider);
}

// A collider removed and added again between two steps, still overlapping, gets neither exit nor
// enter: its pair is simply found again.
void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
    DestroyFixtures(collider);
    collider._attachedInWorld = nullptr;
    collider._world = nullptr;
    std::erase(_colliders, &collider);
    // Its pairs stay: the next step reports their exits.
}

// ---- the step ------------------------------------------------------------------------------------------------

void PhysicsWorld2D::Step() {
    // Bodies go before colliders, because SyncCollider subtracts the _syncedPosition that SyncBody
    // refreshes. A body moved by code from x 0 to 5 with a child collider going from 1 to 6 still
    // gives the offset 1, so no fixture is rebuilt.
    for (Rigidbody2D* body : _bodies) SyncBody(*body);
    for (Collider2D* collider : _colliders) SyncCollider(*collider);
    StartMoves();
    _world->Step(Time::FixedDeltaTime(), kVelocityIterations, kPositionIterations);
    EndMoves();
    WriteBack();
    // Counted up before the search, so that pairs found now carry a stamp that differs from the
    // last step's.
    ++_step;
    FindTouchingPairs();
    CollectContacts();
    for (const auto* list : {&_exits, &_enters, &_stays})
        for (const TriggerEvent& event : *list) Dispatch(event);
}

void PhysicsWorld2D::SyncBody(Rigidbody2D& body) {
    b2BodyType type = ToBox2D(body.bodyType);
    if (body._body->GetType() != type) body._body->SetType(type);
    Vector2 position = body.transform()->Position().XY();
    // The comparison is exact: WriteBack stores what the transform returned, so a difference means
    // code moved it since.
    if (position != body._syncedPosition) {
        body._body->SetTransform({position.x, position.y}, 0.0f);
        body._syncedPosition = position;
    }
}

// A move is this step's velocity: the solver then stops it at what is solid, with continuous collision against
// static and kinematic colliders, so no step length carries a body through a wall.
void PhysicsWorld2D::StartMoves() {
    _moves.clear();
    for (Rigidbody2D* body : _bodies) {
        if (!body->_moveTarget) continue;
        const Vector2 target = *body->_moveTarget;
        // Cleared at once, so a target serves one step only.
        body->_moveTarget.reset();
        if (body->_body->GetType() == b2_staticBody) {
            body->_body->SetTransform({target.x, target.y}, 0.0f);
            continue;
        }
        const b2Vec2 own = body->_body->GetLinearVelocity();
        // Kept for EndMoves, because the velocity set below replaces it for the length of the
        // step.
        _moves.push_back({body, {own.x, own.y}});
        const b2Vec2 from = body->_body->GetPosition();
        const float perSecond = 1.0f / Time::FixedDeltaTime();
        // With a fixed step of 0.02 s, a move from x 1 to 1.1 becomes 0.1 * 50 = 5 units per
        // second, which covers the distance in exactly one step.
        body->_body->SetLinearVelocity({(target.x - from.x) * perSecond, (target.y - from.y) * perSecond});
    }
}

// Runs right after the solver and before the trigger calls, so a callback reading Velocity() sees
// the body's own velocity and not that of the move. Whatever the solver did to the velocity of a
// moved body is dropped.
void PhysicsWorld2D::EndMoves() {
    for (const Move& move : _moves) move.body->_body->SetLinearVelocity({move.velocity.x, move.velocity.y});
    _moves.clear();
}

// Walks from the collider's object up to the root and takes the first mapped body, so the nearest
// enabled one wins. Null means the collider needs a static body of its own.
Rigidbody2D* PhysicsWorld2D::BodyFor(const Collider2D& collider) const {
    for (const GameObject* go = collider.gameObject(); go; go = go->Parent())
        if (auto it = _bodyByObject.find(go); it != _bodyByObject.end()) return it->second;
    return nullptr;
}

// Needs the body under the fixtures to be alive still; RemoveBody therefore clears the fixture
// lists itself before it destroys the Box2D body.
void PhysicsWorld2D::DestroyFixtures(Collider2D& collider) {
    for (b2Fixture* fixture : collider._fixtures) fixture->GetBody()->DestroyFixture(fixture);
    collider._fixtures.clear();
    collider._builtShapes.clear();
    if (collider._ownBody) {
        _world->DestroyBody(collider._ownBody);
        collider._ownBody = nullptr;
    }
}

// Brings one collider's fixtures in line with its component: finds the body it belongs to, works
// out its frame relative to that body, and rebuilds only on a difference. It runs for each
// collider in every step, so the unchanged case has to stay cheap.
void PhysicsWorld2D::SyncCollider(Collider2D& collider) {
    Rigidbody2D* body = BodyFor(collider);
    // The second half catches a collider without a body that has not got its own static one yet;
    // both pointers are null then and would look unchanged.
    bool reattached = body != collider._attachedInWorld || (!body && !collider._ownBody);
    if (reattached) {
        DestroyFixtures(collider);
        collider._attachedInWorld = body;
        collider._attachedBody = body;
    }

    // The shapes live in the body's frame: its position, never turned.
    Affine2D frame = Affine2D::Of(*collider.transform());
    b2Body* target;
    if (body) {
        // A collider at (5, 1) under a body at (3, 0) gets the origin (2, 1).
        frame.Origin -= body->_syncedPosition;
        target = body->_body;
    } else {
        Vector2 position = frame.Origin;
        // The position goes into the static body instead of the frame, so moving such a collider
        // shifts that body and leaves the fixtures as they are.
        frame.Origin = {};
        if (!collider._ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = {position.x, position.y};
            collider._ownBody = _world->CreateBody(&def);
        } else if (b2Vec2 at = collider._ownBody->GetPosition(); at.x != position.x || at.y != position.y) {
            collider._ownBody->SetTransform({position.x, position.y}, 0.0f);
        }
        target = collider._ownBody;
    }

    _shapeScratch.clear();
    collider.LocalShapes(_shapeScratch);
    // The frame is compared with that of the last build, not of the last step, so a slow drift
    // cannot add up unnoticed.
    if (!reattached && collider._builtTrigger == collider.isTrigger && _shapeScratch == collider._builtShapes &&
        frame.NearlyEquals(collider._builtFrame, kFrameTolerance))
        return;

    // DestroyFixtures would not do here: it also destroys the own body that target may point to.
    for (b2Fixture* fixture : collider._fixtures) fixture->GetBody()->DestroyFixture(fixture);
    collider._fixtures.clear();
    collider._builtShapes = _shapeScratch;
    collider._builtFrame = frame;
    collider._builtTrigger = collider.isTrigger;
    for (const ConvexShape2D& local : _shapeScratch) {
        ConvexShape2D shape = local.Transformed(frame);
        // The skipped piece is still in _builtShapes, so it does not cause a rebuild in each step.
        if (shape.IsDegenerate()) continue;
        // Both shapes are declared outside the branches because def.shape must point to a living
        // one until CreateFixture has cloned it.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef def;
        if (shape.IsCircle) {
            circle.m_p = {shape.Center.x, shape.Center.y};
            circle.m_radius = shape.Radius;
            def.shape = &circle;
        } else {
            b2Vec2 corners[ConvexShape2D::kMaxPoints];
            for (int i = 0; i < shape.Count; ++i)
                corners[i] = {shape.Points[static_cast<size_t>(i)].x, shape.Points[static_cast<size_t>(i)].y};
            polygon.Set(corners, shape.Count);
            def.shape = &polygon;
        }
        def.density = 1.0f;
        def.friction = 0.0f;  // top-down: a body slides along the walls it is pushed into
        def.isSensor = collider.isTrigger;
        // Triggers are tracked by overlap tests; Box2D need not make contacts for them.
        if (collider.isTrigger) def.filter.maskBits = 0;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        collider._fixtures.push_back(target->CreateFixture(&def));
    }
}

void PhysicsWorld2D::WriteBack() {
    for (Rigidbody2D* body : _bodies) {
        if (body->_body->GetType() == b2_staticBody) continue;
        b2Vec2 at = body->_body->GetPosition();
        Vector2 position{at.x, at.y};
        if (position == body->_syncedPosition) continue;
        Transform* transform = body->transform();
        // The physics knows only x and y; z is kept from the transform.
        transform->SetPosition({position.x, position.y, transform->Position().z});
        // Read back rather than copied from position: the transform may return a slightly rounded
        // value, which SyncBody would take for a move by code.
        body->_syncedPosition = transform->Position().XY();
    }
}

// ---- triggers ------------------------------------------------------------------------------------------------

void PhysicsWorld2D::FindTouchingPairs() {
    CollectHits query(_hits);
    for (Collider2D* collider : _colliders) {
        for (b2Fixture* fixture : collider->_fixtures) {
            b2Body* body = fixture->GetBody();
            // All fixtures of a collider sit on one body, so the first one settles it for the
            // rest.
            if (body->GetType() == b2_staticBody) break;  // static ones are found by the moving ones
            _hits.clear();
            // The query ignores collision filters, so triggers turn up despite their empty mask.
            // It goes by bounding boxes and may report shapes that do not touch.
            _world->QueryAABB(&query, fixture->GetAABB(0));
            for (b2Fixture* hit : _hits) {
                b2Body* otherBody = hit->GetBody();
                // Colliders that move together are no contact; this also skips the fixture itself.
                if (otherBody == body) continue;
                if (!fixture->IsSensor() && !hit->IsSensor()) continue;
                Collider2D* other = ColliderOf(hit);
                // A pair of moving colliders is tested from the one with the lower id only.
                if (otherBody->GetType() != b2_staticBody && other->InstanceId() < collider->InstanceId()) continue;
                // The type is spelled out to copy the values: std::minmax returns references,
                // which auto would keep beyond the life of temporary arguments.
                const std::pair<uint64_t, uint64_t> key = std::minmax(collider->InstanceId(), other->InstanceId());
                auto it = _pairs.find(key);
                // Already confirmed through another piece of the same two colliders; a pair counts
                // once however many pieces touch.
                if (it != _pairs.end() && it->second.lastStep == _step) continue;
                if (!b2TestOverlap(fixture->GetShape(), 0, hit->GetShape(), 0, body->GetTransform(),
                                   otherBody->GetTransform()))
                    continue;
                if (it != _pairs.end()) {
                    // firstStep stays as it was, which is what keeps a lasting contact from
                    // entering again.
                    it->second.lastStep = _step;
                    continue;
                }
                bool colliderFirst = collider->InstanceId() < other->InstanceId();
                TriggerPair pair;
                pair.first = colliderFirst ? collider : other;
                pair.second = colliderFirst ? other : collider;
                pair.firstStep = pair.lastStep = _step;
                _pairs.emplace(key, std::move(pair));
            }
        }
    }
}

// Sorts the pairs into events by their stamps. A pair found in steps 7 and 8 but not in 9 enters
// at 7, stays at 7 and 8, and exits at 9, where its lastStep is still 8. The map is ordered, so
// within each list the events follow the instance ids.
void PhysicsWorld2D::CollectContacts() {
    _exits.clear();
    _enters.clear();
    _stays.clear();
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        TriggerPair& pair = it->second;
        if (!pair.first || !pair.second) {  // destroyed meanwhile: nothing to tell
            it = _pairs.erase(it);
            continue;
        }
        if (pair.lastStep != _step) {
            // Two events per pair, so that each side is once self and once other.
            _exits.push_back({Contact::Exit, pair.first, pair.second});
            _exits.push_back({Contact::Exit, pair.second, pair.first});
            it = _pairs.erase(it);
            continue;
        }
        if (pair.firstStep == _step) {
            _enters.push_back({Contact::Enter, pair.first, pair.second});
            _enters.push_back({Contact::Enter, pair.second, pair.first});
        }
        _stays.push_back({Contact::Stay, pair.first, pair.second});
        _stays.push_back({Contact::Stay, pair.second, pair.first});
        ++it;
    }
}

void PhysicsWorld2D::Dispatch(const TriggerEvent& event) {
    Collider2D* self = event.self.Get();
    // Tested per event, since an earlier callback of the same step may have destroyed a collider
    // or begun the teardown.
    if (!self || !event.other || Engine::Current().TearingDown()) return;
    GameObject* own = self->gameObject();
    Notify(*own, event);
    if (Rigidbody2D* body = self->AttachedRigidbody(); body && body->gameObject() != own)
        Notify(*body->gameObject(), event);
}

void PhysicsWorld2D::Notify(GameObject& receiver, const TriggerEvent& event) {
    // A reference, not a copy: the size is read anew on each turn, so a component added by a
    // callback is reached in the same walk.
    const auto& components = receiver.Components();
    // By index: a callback may add components.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<ITriggerListener*>(component);
        if (!listener) continue;
        Collider2D* other = event.other.Get();
        if (!other || !event.self) return;  // an earlier callback destroyed one of the pair
        Engine::Guard(component, [&] {
            switch (event.contact) {
                case Contact::Enter: listener->OnTriggerEnter2D(*other); break;
                case Contact::Stay: listener->OnTriggerStay2D(*other); break;
                case Contact::Exit: listener->OnTriggerExit2D(*other); break;
            }
        });
    }
}

// ---- debug drawing -------------------------------------------------------------------------------------------

void PhysicsWorld2D::Draw(DebugDrawSink& sink) const {
    std::vector<Vector2> outline;
    for (const Collider2D* collider : _colliders) {
        for (const ConvexShape2D& shape : collider->WorldShapes()) {
            shape.Outline(outline, kCircleSegments);
            sink.Polygon(outline, collider->isTrigger ? DebugDraw::kTrigger : DebugDraw::kSolid);
        }
    }
}

}  // namespace engine
