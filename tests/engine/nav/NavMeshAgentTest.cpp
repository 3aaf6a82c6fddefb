/*
 * Runs agents on a navigation mesh baked from a small scene and judges them by where they end up.
 * A test places a floor and blockers, runs a frame so that the mesh is baked and the agents join
 * it, sets destinations, and then steps frames until arrival or a time limit. The groups cover
 * plain walking, destinations out of reach, carving at run time, what the bake cuts out, agents in
 * each other's way, and placing agents by hand. Floors are centred on the origin, so {20, 10}
 * reaches from -10 to 10 in x and from -5 to 5 in y.
 */
#include "NavTestScene.h"

#include "engine/base/Log.h"

#include <cmath>

namespace nav_test {
namespace {

// size is the full width and height, and a point on the edge is not inside. A wall at (0, -1.25)
// of size (1, 7.5) covers x from -0.5 to 0.5 and y from -5 to 2.5.
bool Inside(Vector2 p, Vector2 centre, Vector2 size) {
    return std::fabs(p.x - centre.x) < size.x * 0.5f && std::fabs(p.y - centre.y) < size.y * 0.5f;
}

TEST_F(NavTest, AnAgentWalksAroundAWallToItsDestination) {
    MakeFloor({20, 10});
    // A wall from the bottom edge up to y = 2.5: the way round is above it.
    MakeWall("Wall", {0, -1.25f}, {1, 7.5f});
    NavMeshAgent* agent = MakeAgent("Customer", {-6, 0});
    Frames(1);

    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    EXPECT_TRUE(agent->PathPending());
    // It starts below the floor, so the first sample replaces it. At the end it must exceed 2.5,
    // the wall's top, which proves the way led over the wall and not through it.
    float highest = -10.0f;
    auto took = RunUntilArrived({agent}, 15.0f, [&] {
        Vector2 at = At(agent);
        highest = std::max(highest, at.y);
        // The mesh keeps about a radius from the wall, less the outline's simplification.
        EXPECT_FALSE(Inside(at, {0, -1.25f}, {1 + kAgentRadius, 7.5f + kAgentRadius}))
            << "inside the wall at " << at.x << ", " << at.y;
    });

    ASSERT_TRUE(took.has_value());
    EXPECT_GT(highest, 2.5f);
    EXPECT_NEAR(At(agent).x, 6.0f, 0.1f);
    EXPECT_NEAR(At(agent).y, 0.0f, 0.1f);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LE(agent->RemainingDistance(), agent->stoppingDistance);
    // Straight it would take 12 / 3.5 = 3.4 s; round the wall about 17 units.
    EXPECT_LT(*took, 8.0f);
}

TEST_F(NavTest, ArrivalRespectsTheStoppingDistance) {
    MakeFloor({20, 10});
    NavMeshAgent* agent = MakeAgent("Chef", {-5, 0});
    // The agent counts as arrived one unit early, so it should stand near 5 - 1 = 4. The wide
    // tolerance leaves room for the distance it covers while braking.
    agent->stoppingDistance = 1.0f;
    Frames(1);

    agent->SetDestination({5, 0, 0});
    ASSERT_TRUE(RunUntilArrived({agent}, 10.0f));
    Frames(30);  // it brakes to a stand

    EXPECT_NEAR(At(agent).x, 4.0f, 0.25f);
    EXPECT_EQ(agent->Velocity(), Vector3{});
}

TEST_F(NavTest, ADestinationAtTheAgentsPositionIsReachedOnTheFirstFrameAfterPlanning) {
    MakeFloor({10, 10});
    NavMeshAgent* agent = MakeAgent("Pet", {1, 1});
    Frames(1);

    agent->SetDestination({1, 1, 0});
    // The agent is already in place, but its path is not planned yet. Reporting arrival now would
    // also mislead a caller who asks right after setting a far destination.
    EXPECT_FALSE(Arrived(*agent));
    Frames(1);

    EXPECT_TRUE(Arrived(*agent));
}

TEST_F(NavTest, AskingEveryFrameForTheSameDestinationStillArrivesAndStops) {
    MakeFloor({20, 10});
    NavMeshAgent* pet = MakeAgent("Pet", {-5, 0});
    Frames(1);

    // As the pet does: asks in its Update, before the crowd moves in the frame.
    int frames = 0;
    // Arrival is not asked before the first request, as there is nothing to arrive at yet. If a
    // repeated request restarted the walk, the agent would never get up to speed or never finish;
    // the 600 frames then end the loop.
    for (; frames < 600 && !(frames > 0 && Arrived(*pet)); ++frames) {
        pet->SetDestination({5, 0, 0});
        engine.Frame(kFrame);
    }
    // The requests go on for another half second after arrival and must not set the agent moving
    // again.
    for (int i = 0; i < 30; ++i) {
        pet->SetDestination({5, 0, 0});
        engine.Frame(kFrame);
    }

    EXPECT_LT(static_cast<float>(frames) * kFrame, 4.0f);  // 10 units at 3.5 a second, with the start and the stop
    EXPECT_NEAR(At(pet).x, 5.0f, 0.1f);
    EXPECT_LT(pet->Velocity().Magnitude(), 0.05f);
}

// ---- destinations that cannot be reached as given ------------------------------------------------------------

struct UnreachableCase {
    const char* name;
    Vector3 destination;
    Vector2 expectedEnd;
};

class UnreachableDestination : public NavTest, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachableDestination, EndsAtTheNearestReachablePoint) {
    MakeFloor({20, 10});
    // The counter covers x from 4 to 6 and y from -1 to 1. A destination at x = 5.6 is 0.4 from
    // its right side and 1.6 from its left, so the agent ends at the right side, a radius away
    // from it.
    MakeWall("Counter", {5, 0}, {2, 2});
    MakeWall("Divider", {-5, 0}, {1, 10});  // cuts the floor in two: x < -5.5 cannot be reached from the right
    NavMeshAgent* agent = MakeAgent("Customer", {0, 0});
    Frames(1);

    // The point beyond the divider lies on the mesh, but in a part with no connection to the
    // agent's. The walk ends at the near side of the divider, at x = -4.5 plus the radius.
    agent->SetDestination(GetParam().destination);
    auto took = RunUntilArrived({agent}, 15.0f);

    ASSERT_TRUE(took.has_value()) << "a caller waiting for arrival would wait for ever";
    EXPECT_NEAR(At(agent).x, GetParam().expectedEnd.x, 0.2f);
    EXPECT_NEAR(At(agent).y, GetParam().expectedEnd.y, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachableDestination,
    ::testing::Values(
        // Inside the counter, nearer its right side: the agent walks round to that side.
        UnreachableCase{"InsideAnObstacle", {5.6f, 0, 0}, {6 + kAgentRadius, 0}},
        UnreachableCase{"OffTheMesh", {3, 8, 0}, {3, 5 - kAgentRadius}},
        UnreachableCase{"BeyondAWall", {-8, 0, 0}, {-4.5f + kAgentRadius, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- carving -------------------------------------------------------------------------------------------------

TEST_F(NavTest, AnObstacleCarvedAcrossThePathReroutesTheAgent) {
    MakeFloor({20, 10});
    NavMeshObstacle* shelf = MakeObstacle("Shelf", {0, -1}, {1, 8}, true);  // leaves a gap above y = 3
    // Switched off before the first frame, so the agent's first path leads straight through the
    // place where the shelf will be.
    shelf->SetEnabled(false);
    NavMeshAgent* agent = MakeAgent("Servant", {-6, 0});
    Frames(1);
    agent->SetDestination({6, 0, 0});
    Frames(30);  // half a second on the straight line
    // The agent must still be left of the shelf, whose edge is at x = -0.5, or there would be
    // nothing left to walk around.
    ASSERT_LT(At(agent).x, -1.0f);

    // No new destination is set: the agent has to notice by itself that the mesh under its path
    // has changed. The shelf reaches up to y = 3, so the new way must go higher than that.
    shelf->SetEnabled(true);  // the shelf is unlocked
    float highest = -10.0f;
    auto took = RunUntilArrived({agent}, 15.0f, [&] {
        highest = std::max(highest, At(agent).y);
        EXPECT_FALSE(Inside(At(agent), {0, -1}, {1, 8})) << "walked through the carved shelf";
    });

    ASSERT_TRUE(took.has_value());
    EXPECT_GT(highest, 3.0f);
    EXPECT_NEAR(At(agent).x, 6.0f, 0.1f);
}

TEST_F(NavTest, CarvingFollowsTheObstacleAndEndsWithIt) {
    MakeFloor({20, 10});
    NavMeshObstacle* cart = MakeObstacle("Cart", {0, 0}, {2, 2}, true);
    Frames(1);
    auto nearest = Nav().NearestPoint({0, 0});
    ASSERT_TRUE(nearest);
    EXPECT_GT(Vector2::Distance(*nearest, {0, 0}), 1.0f) << "carved";

    // Recutting the mesh for each tiny movement would be costly, so a shift of 0.05 leaves it
    // alone. The nearest point is compared exactly, which a new cut would be likely to upset.
    cart->transform()->SetPosition({0.05f, 0, 0});
    Frames(1);
    EXPECT_EQ(*Nav().NearestPoint({0, 0}), *nearest) << "a wobble keeps the cut where it was";

    cart->transform()->SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_LT(Vector2::Distance(*Nav().NearestPoint({0, 0}), {0, 0}), 1e-3f) << "its old place is walkable again";
    EXPECT_GT(Vector2::Distance(*Nav().NearestPoint({5, 0}), {5, 0}), 1.0f);

    // With carve off the obstacle stays enabled, yet its ground opens up again. This differs from
    // an obstacle that does not carve when the mesh is baked, which is cut out.
    cart->carve = false;
    Frames(1);
    EXPECT_LT(Vector2::Distance(*Nav().NearestPoint({5, 0}), {5, 0}), 1e-3f);

    // Carving is switched on again so that destroying the object has a cut to undo.
    cart->carve = true;
    Frames(1);
    Object::Destroy(cart->gameObject());
    Frames(2);
    EXPECT_LT(Vector2::Distance(*Nav().NearestPoint({5, 0}), {5, 0}), 1e-3f);
}

// What is cut out when the mesh is baked.
struct BakedCase {
    const char* name;
    std::function<void()> place;  // puts something at the origin
    bool blocks;
};

class BakedBlockers : public NavTest, public ::testing::WithParamInterface<BakedCase> {};

TEST_P(BakedBlockers, CutOutTheirSolidShapesOnly) {
    MakeFloor({10, 10});
    // The blocker is placed before the first frame, because the mesh is baked in that frame.
    GetParam().place();
    Frames(1);

    auto nearest = Nav().NearestPoint({0, 0});

    ASSERT_TRUE(nearest);
    // The shapes are 2 by 2 around the origin, so a cut puts the nearest point at least about 1
    // away, while an open floor gives about 0. The limit of 0.5 lies clear of both.
    EXPECT_EQ(Vector2::Distance(*nearest, {0, 0}) > 0.5f, GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Blockers, BakedBlockers,
    ::testing::Values(
        BakedCase{"StaticSolidCollider", [] { MakeWall("Wall", {0, 0}, {2, 2}); }, true},
        BakedCase{"StaticTriggerCollider",
                  [] { MakeWall("Zone", {0, 0}, {2, 2})->GetComponent<BoxCollider2D>()->isTrigger = true; }, false},
        BakedCase{"ColliderOfAStaticObjectsChild",
                  [] {
                      // The mark sits on the parent and the collider on the child, so the bake has
                      // to apply the mark to the objects below it.
                      GameObject* counter = GameObject::Create("Counter");
                      counter->AddComponent<NavigationStatic>();
                      GameObject* top = GameObject::Create("Top", counter->transform());
                      top->AddComponent<BoxCollider2D>()->size = {2, 2};
                  },
                  true},
        BakedCase{"ColliderOfAnUnmarkedObject",
                  [] { GameObject::Create("Crate")->AddComponent<BoxCollider2D>()->size = {2, 2}; }, false},
        BakedCase{"ObstacleThatDoesNotCarve", [] { MakeObstacle("Pillar", {0, 0}, {2, 2}, false); }, true},
        BakedCase{"DisabledObstacle", [] { MakeObstacle("Pillar", {0, 0}, {2, 2}, false)->SetEnabled(false); },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the crowd -----------------------------------------------------------------------------------------------

TEST_F(NavTest, TwoAgentsSentToOnePointEndApart) {
    MakeFloor({20, 10});
    NavMeshAgent* first = MakeAgent("First", {-5, 2});
    NavMeshAgent* second = MakeAgent("Second", {-5, -2});
    Frames(1);

    first->SetDestination({5, 0, 0});
    second->SetDestination({5, 0, 0});
    // Only one agent can stand on the point itself. The other must still count as arrived close
    // by, or this wait would run into its limit.
    auto took = RunUntilArrived({first, second}, 15.0f);

    ASSERT_TRUE(took.has_value()) << "neither waits for ever for the spot the other holds";
    Frames(60);
    // Two agents side by side are about two radii apart; 1.6 allows for some overlap while they
    // push each other. Both must also stay within two radii of the shared point.
    EXPECT_GT(Vector2::Distance(At(first), At(second)), 1.6f * kAgentRadius);
    for (auto* agent : {first, second}) EXPECT_LT(Vector2::Distance(At(agent), {5, 0}), 2.0f * kAgentRadius);
}

TEST_F(NavTest, AWalkerPastARowOfStandingAgentsAlongAWallGetsThrough) {
    MakeFloor({20, 10});
    // A shelf whose front edge the straight way hugs, and shoppers standing at it, too close for anyone to pass
    // between them and the shelf or between each other; the open floor below is the way round.
    MakeWall("Shelf", {0, 2}, {10, 2});
    // The shelf covers y from 1 to 3 and the shoppers stand at 0.45, right across the walker's
    // straight line at 0.7. The gaps between them differ, so the walker does not meet an even row.
    std::vector<NavMeshAgent*> standing;
    for (float x : {-1.0f, -0.35f, 0.75f, 1.25f}) standing.push_back(MakeAgent("Shopper", {x, 0.45f}));
    NavMeshAgent* walker = MakeAgent("Servant", {-7, 0.7f});
    Frames(1);

    walker->SetDestination({7, 0.7f, 0});
    auto took = RunUntilArrived({walker}, 20.0f);

    ASSERT_TRUE(took.has_value()) << "stuck at " << At(walker).x << ", " << At(walker).y;
    EXPECT_NEAR(At(walker).x, 7.0f, 0.15f);
    EXPECT_NEAR(At(walker).y, 0.7f, 0.15f);
    for (auto* shopper : standing) {
        EXPECT_FALSE(shopper->HasPath()) << "the shoppers' own state is left as it was";
        // The reference point takes its x from the shopper, so this measures how far each one was
        // pushed up or down from 0.45.
        EXPECT_LT(Vector2::Distance(At(shopper), {At(shopper).x, 0.45f}), 1.5f) << "they only step aside";
    }
}

TEST_F(NavTest, ManyAgentsAllJoinTheCrowd) {
    MakeFloor({30, 30});
    std::vector<NavMeshAgent*> agents;
    // A grid of ten by ten with 2.5 between neighbours: agent 37 is in column 7 and row 3, at
    // (5.5, -4.5). Agent 99 stands in the last corner at (10.5, 10.5), with nobody between it and
    // (12, 12).
    for (int i = 0; i < 100; ++i)
        agents.push_back(MakeAgent("Customer " + std::to_string(i), {-12.0f + static_cast<float>(i % 10) * 2.5f,
                                                                   -12.0f + static_cast<float>(i / 10) * 2.5f}));
    Frames(1);

    for (auto* agent : agents) EXPECT_TRUE(agent->IsOnNavMesh()) << agent->Name();
    agents[99]->SetDestination({12, 12, 0});
    EXPECT_TRUE(RunUntilArrived({agents[99]}, 5.0f));
}

TEST_F(NavTest, AgentsLeaveTheCrowdWhenDisabledOrDestroyedMidPath) {
    MakeFloor({20, 10});
    NavMeshAgent* leaving = MakeAgent("Leaving", {-5, 2});
    NavMeshAgent* destroyed = MakeAgent("Destroyed", {-5, -2});
    NavMeshAgent* staying = MakeAgent("Staying", {-5, 0});
    Frames(1);
    for (auto* agent : {leaving, destroyed, staying}) agent->SetDestination({5, 0, 0});
    Frames(30);
    Vector2 leftAt = At(leaving);

    // Both leave while walking, one by being disabled and one by being destroyed. The pointer to
    // the destroyed agent is not used after this, and the third agent must still arrive.
    leaving->SetEnabled(false);
    Object::Destroy(destroyed->gameObject());
    Frames(30);

    EXPECT_FALSE(leaving->IsOnNavMesh());
    EXPECT_FALSE(leaving->HasPath());
    EXPECT_EQ(At(leaving), leftAt) << "a disabled agent does not move";
    EXPECT_TRUE(RunUntilArrived({staying}, 10.0f));

    // Enabling puts the agent back on the mesh at once, without a frame in between. Its old
    // destination is gone, so it needs a new SetDestination to walk.
    leaving->SetEnabled(true);
    EXPECT_TRUE(leaving->IsOnNavMesh());
    EXPECT_FALSE(leaving->HasPath()) << "it forgot its path";
}

TEST_F(NavTest, AStoppedAgentStandsAndWalksOnWhenStarted) {
    MakeFloor({20, 10});
    NavMeshAgent* agent = MakeAgent("Servant", {-5, 0});
    Frames(1);
    agent->SetDestination({5, 0, 0});
    Frames(30);

    agent->SetIsStopped(true);
    // These frames let the agent brake. The position is taken after that, so the comparison below
    // can be exact.
    Frames(30);
    Vector2 stoodAt = At(agent);
    Frames(30);

    EXPECT_EQ(At(agent), stoodAt);
    // Stopping keeps the path, which is why the agent walks on without a new destination once it
    // is released.
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->Velocity(), Vector3{});
    agent->SetIsStopped(false);
    EXPECT_TRUE(RunUntilArrived({agent}, 10.0f));
    EXPECT_NEAR(At(agent).x, 5.0f, 0.1f);
}

// ---- placing agents ------------------------------------------------------------------------------------------

TEST_F(NavTest, WarpPlacesAnAgentOnTheMeshAndDropsItsPath) {
    MakeFloor({20, 10});
    NavMeshAgent* agent = MakeAgent("Customer", {-5, 0});
    Frames(1);
    agent->SetDestination({5, 0, 0});
    Frames(30);

    // The point is 4 above the floor's edge, so the agent lands at y = 5 less its radius. The mesh
    // is flat, so z is not looked up but taken from the argument, 4 here.
    ASSERT_TRUE(agent->Warp({2, 9, 4}));  // off the mesh: onto its nearest point

    EXPECT_NEAR(At(agent).x, 2.0f, 1e-3f);
    EXPECT_NEAR(At(agent).y, 5.0f - kAgentRadius, 0.15f);
    EXPECT_EQ(agent->transform()->Position().z, 4.0f);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->PathPending());
    // If the old path had survived the warp, the agent would set off for (5, 0) during these
    // frames.
    Vector2 warpedTo = At(agent);
    Frames(30);
    EXPECT_EQ(At(agent), warpedTo);

    agent->SetDestination({2, -3, 0});
    EXPECT_TRUE(RunUntilArrived({agent}, 5.0f));
}

TEST_F(NavTest, AnAgentMovedByCodeGoesOnFromThereToItsDestination) {
    MakeFloor({20, 10});
    NavMeshAgent* agent = MakeAgent("Customer", {-5, 0});
    Frames(1);
    agent->SetDestination({5, 0, 0});
    Frames(30);

    // At 3.5 units a second an agent covers about 0.06 in one frame. An x above 7.5 after that
    // frame therefore means it took over the new place and was not pulled back to its old one.
    agent->transform()->SetPosition({8, 3, 0});
    Frames(1);
    EXPECT_GT(At(agent).x, 7.5f);

    // The old destination still holds, so the agent now comes to x = 5 from the right.
    EXPECT_TRUE(RunUntilArrived({agent}, 5.0f));
    EXPECT_NEAR(At(agent).x, 5.0f, 0.1f);
}

TEST_F(NavTest, ARequestMadeBeforeTheMeshExistsWaitsForIt) {
    NavMeshAgent* agent = MakeAgent("Customer", {-5, 0});
    // The request is accepted with no mesh in the scene and stays pending, frame after frame,
    // until one is baked. The caller need not ask again.
    agent->SetDestination({5, 0, 0});
    EXPECT_TRUE(agent->PathPending());
    Frames(3);
    EXPECT_TRUE(agent->PathPending());

    MakeFloor({20, 10});  // baked at its start, in the next frame

    EXPECT_TRUE(RunUntilArrived({agent}, 10.0f));
    EXPECT_NEAR(At(agent).x, 5.0f, 0.1f);
}

TEST_F(NavTest, SetDestinationOnADisabledAgentIsRefused) {
    MakeFloor({20, 10});
    NavMeshAgent* agent = MakeAgent("Pet", {0, 0});
    agent->SetEnabled(false);
    // The capture starts before the call that is expected to log. The refusal shows twice: as a
    // false result for the caller and as an error that names the object.
    LogCapture log;

    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pet - SetDestination needs an enabled agent on an active object"));
}

TEST_F(NavTest, ASecondSurfaceIsIgnored) {
    MakeFloor({20, 10});
    auto* second = GameObject::Create("Upstairs")->AddComponent<NavMeshSurface>();
    // The second surface lies far away, so if it had replaced the first, the nearest point to the
    // origin would be far off too. The error names both the ignored surface and the one in use.
    second->center = {100, 100};
    LogCapture log;
    Frames(1);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Upstairs - The scene's navigation mesh comes from Floor"));
    EXPECT_LT(Vector2::Distance(*Nav().NearestPoint({0, 0}), {0, 0}), 1e-3f);
}

}  // namespace
}  // namespace nav_test
