/*
 * Loads a market scene from a JSON fixture and checks it from stored fields to behaviour. The
 * values on the built components are compared first, then one frame bakes the mesh, and only then
 * are the holes in it probed and the customer sent to the exit. The walk ends in a trigger entry
 * that the customer's own listener counts, so navigation and physics are tested together.
 */
#include "NavTestScene.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <fstream>

namespace nav_test {
namespace {

// Counts the exits it walks into, as a leaving customer does.
class ExitWatcher final : public Component, public ITriggerListener {
public:
    int exits = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.CompareTag("ExitPoint")) ++exits;
    }
};
// The test never adds this component itself: it expects to find it on the customer that the scene
// build made.
ENGINE_REGISTER_COMPONENT(ExitWatcher);

Json LoadFixture(const std::string& name) {
    std::ifstream in(std::string(NIBBOLT_TEST_FIXTURES) + "/sim/" + name);
    return Json::parse(in);
}

TEST_F(NavTest, ASceneFilePlacesCollidersObstaclesAndAnAgentThatWalksToTheExit) {
    SceneBuilder::Build(LoadFixture("MarketFloor.json"), "sim/MarketFloor.json");
    GameObject* customer = engine.Find("Customer");
    ASSERT_NE(customer, nullptr);
    auto* agent = customer->GetComponent<NavMeshAgent>();
    auto* trigger = customer->GetComponent<CircleCollider2D>();
    auto* polygon = engine.Find("Register")->GetComponent<PolygonCollider2D>();
    auto* obstacle = engine.Find("Register")->GetComponent<NavMeshObstacle>();
    ASSERT_TRUE(agent && trigger && polygon && obstacle);
    EXPECT_EQ(customer->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(agent->speed, 4.0f);
    EXPECT_EQ(agent->acceleration, 10.0f);
    EXPECT_EQ(agent->stoppingDistance, 0.1f);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_EQ(trigger->offset, (Vector2{0, 0.1f}));
    EXPECT_EQ(polygon->points.size(), 8u);
    EXPECT_EQ(obstacle->shape, NavMeshObstacleShape::Circle);
    EXPECT_TRUE(obstacle->carve);
    Frames(1);  // the scene starts: the mesh is baked
    // A point on the mesh would be its own nearest point, at distance 0; more than 0.5 away means
    // that the spot lies in a hole.
    EXPECT_GT(Vector2::Distance(*Nav().NearestPoint({0, -2}), {0, -2}), 0.5f) << "the counter is cut out";
    EXPECT_GT(Vector2::Distance(*Nav().NearestPoint({-3, 3}), {-3, 3}), 0.5f) << "the register's obstacle carves";

    agent->SetDestination(engine.Find("Exit")->transform()->Position());
    ASSERT_TRUE(RunUntilArrived({agent}, 10.0f));
    // Two frames last about 0.033 s, longer than a physics step of 0.02 s, so physics runs again
    // after the arrival and can report the trigger.
    Frames(2);

    EXPECT_EQ(customer->GetComponent<ExitWatcher>()->exits, 1);
}

}  // namespace
}  // namespace nav_test
