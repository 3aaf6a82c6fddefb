// Standing still on a price marker pays for its object without asking, so no marker may lie where the mascot
// works or walks: not where it stands to use another object's zone, not on the customers' way between the door
// and the counter, and not where it cannot stand at all.
#include "FloorGeometry.h"
#include "ShippedContent.h"

#include "game/Interfaces/IInteractable.h"
#include "game/Player/PlayerController.h"
#include "game/Shared/UnlockableHint.h"
#include "game/Shared/UnlockableObject.h"

#include "harness/Harness.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace game::content {
namespace {

using engine::Vector2;

engine::GameObject* PlacementOf(engine::GameObject* go) {
    while (go->Parent()) go = go->Parent();
    return go;
}

Vector2 At(engine::GameObject* go) {
    const auto p = go->transform()->Position();
    return {p.x, p.y};
}

struct Marker {
    std::string owner;
    Vector2 centre;
    float radius;
    engine::GameObject* placement;
};

std::vector<Marker> MarkersOf(harness::Harness& h) {
    std::vector<Marker> markers;
    for (auto* pad : h.Engine().FindObjectsOfType<UnlockableHint>(true)) {
        const auto shape = pad->GetComponent<engine::CircleCollider2D>()->WorldShapes().at(0);
        engine::GameObject* placement = PlacementOf(pad->gameObject());
        markers.push_back({placement->Name(), shape.Center, shape.Radius, placement});
    }
    return markers;
}

// The zones the mascot works at: the triggers of what it acts on (a register, shelf, generator, tray, repair zone
// or bin) that stand still; price markers aside.
std::vector<engine::Collider2D*> WorkZonesOf(harness::Harness& h) {
    std::vector<engine::Collider2D*> zones;
    for (auto* collider : h.Engine().FindObjectsOfType<engine::Collider2D>(true)) {
        if (!collider->isTrigger || collider->AttachedRigidbody()) continue;
        const auto& components = collider->gameObject()->Components();
        const bool worked = std::any_of(components.begin(), components.end(), [](const auto& component) {
            return dynamic_cast<IInteractable*>(component.get()) && !dynamic_cast<UnlockableHint*>(component.get());
        });
        if (worked) zones.push_back(collider);
    }
    return zones;
}

// The customers' way between the door and the counter: a customer-sized walker goes from where customers come in
// (CustomerSpawn, at the door) to the back of the register's queue, along the queue to its front at the counter,
// and out to the exit point at the door again, on the floor with every object bought. The walkway is the band the
// mascot touches walking that way: its points, widened by the mascot's reach.
std::vector<Vector2> CustomersWay(harness::Harness& h) {
    for (const char* character : {"Player", "Pet", "CustomerSpawn"}) h.Find(character)->SetActive(false);
    auto* walker = engine::GameObject::Create("Walker");
    walker->transform()->SetPosition(h.Find("CustomerSpawn")->transform()->Position());
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.3f;
    agent->speed = 5.0f;
    agent->acceleration = 40.0f;
    agent->stoppingDistance = 0.05f;
    h.Step(2);
    std::vector<engine::Vector3> goals;
    const auto& queue = h.Find("CashRegister/QueueSpots")->transform()->Children();
    for (auto spot = queue.rbegin(); spot != queue.rend(); ++spot) goals.push_back((*spot)->Position());
    goals.push_back(h.Find("ExitPoint")->transform()->Position());
    std::vector<Vector2> way{At(walker)};
    for (const auto& goal : goals) {
        EXPECT_TRUE(agent->SetDestination(goal));
        for (int frame = 0; frame < 1200 && (agent->PathPending() || agent->HasPath()); ++frame) {
            h.Step(1);
            way.push_back(At(walker));
        }
        EXPECT_LT((way.back() - Vector2{goal.x, goal.y}).Magnitude(), 0.2f) << "the walker did not reach the queue";
    }
    return way;
}

class PriceMarkers : public ShippedContent {};

TEST_F(PriceMarkers, LieWhereTheMascotCanStandButNeitherWhereItWorksNorOnTheCustomersWay) {
    for (const auto* market : Markets()) {
        SCOPED_TRACE(market->Name);
        harness::Harness h;
        PlayNewGameIn(market->MarketType);
        h.LoadScene(market->Scene);
        h.Step(2);
        PlayerController* player = PlayerController::Instance();
        ASSERT_TRUE(player);
        float reach = 0.0f, body = 0.0f;
        for (auto* circle : player->gameObject()->GetComponents<engine::CircleCollider2D>())
            (circle->isTrigger ? reach : body) = circle->WorldShapes().at(0).Radius;
        ASSERT_GT(reach, 0.0f);
        ASSERT_GT(body, 0.0f);
        const std::vector<Marker> markers = MarkersOf(h);
        ASSERT_FALSE(markers.empty());

        // The mascot's body fits on every marker of a new game.
        const auto outline = h.Engine().FindObjectOfType<engine::NavMeshSurface>()->WorldOutline();
        std::vector<engine::Collider2D*> solids;
        for (auto* collider : h.Engine().FindObjectsOfType<engine::Collider2D>())
            if (!collider->isTrigger && collider->Enabled() && collider->gameObject() != player->gameObject())
                solids.push_back(collider);
        for (const Marker& marker : markers) {
            EXPECT_TRUE(InsideOutline(outline, marker.centre)) << marker.owner << "'s marker is off the floor";
            for (const auto* solid : solids) {
                engine::GameObject* placement = PlacementOf(solid->gameObject());
                if (placement == marker.placement) continue;  // a pad lies where its object will stand
                EXPECT_GE(DistanceTo(*solid, marker.centre), body)
                    << marker.owner << "'s marker is under " << placement->Name();
            }
        }

        // Every object shows its look, and so its zones and footprint, as once it is bought.
        for (auto* object : h.Engine().FindObjectsOfType<UnlockableObject>(true))
            if (engine::Transform* visuals = object->visuals.Get()) {
                visuals->gameObject()->SetActive(true);
                visuals->SetLocalScale({1, 1, 1});
            }
        for (auto* obstacle : h.Engine().FindObjectsOfType<engine::NavMeshObstacle>(true)) obstacle->SetEnabled(true);

        // The mascot touches a zone or a marker when its trigger does: standing anywhere, it touches both a zone
        // and a marker only when they lie closer together than the width of its trigger.
        for (const auto* zone : WorkZonesOf(h)) {
            engine::GameObject* placement = PlacementOf(zone->gameObject());
            for (const Marker& marker : markers) {
                if (marker.placement == placement) continue;  // its own pad goes when the object is bought
                EXPECT_GE(DistanceTo(*zone, marker.centre) - marker.radius, 2.0f * reach)
                    << marker.owner << "'s marker at (" << marker.centre.x << ", " << marker.centre.y
                    << ") is where the mascot works at " << placement->Name() << "/" << zone->gameObject()->Name();
            }
        }

        const std::vector<Vector2> way = CustomersWay(h);
        for (const Marker& marker : markers) {
            float nearest = std::numeric_limits<float>::max();
            for (Vector2 p : way) nearest = std::min(nearest, (p - marker.centre).Magnitude());
            EXPECT_GE(nearest - marker.radius, reach) << marker.owner << "'s marker at (" << marker.centre.x << ", "
                                                      << marker.centre.y << ") is on the customers' way";
        }
    }
}

}  // namespace
}  // namespace game::content
