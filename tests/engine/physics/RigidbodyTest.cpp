/*
 * Exercises rigid bodies and colliders through whole physics steps: how a moving body meets walls,
 * what happens when its transform, type or active state changes during play, and where collider
 * shapes end up in the world. Tests build objects with the shared fixture, set a velocity, run a
 * counted number of steps and compare positions. Since a step lasts 0.02 s, five steps at 1 unit
 * per second give the 0.1 that recurs in the expectations. The shape tests need no steps, as they
 * ask the collider for its world shapes directly.
 */
#include "PhysicsTestScene.h"

#include <algorithm>

namespace physics_test {
namespace {

// The wall's kind of body, if any.
enum class Wall { NoBody, StaticBody, KinematicBody };

std::string WallName(Wall wall) {
    switch (wall) {
        case Wall::NoBody: return "NoBody";
        case Wall::StaticBody: return "StaticBody";
        case Wall::KinematicBody: return "KinematicBody";
    }
    // Reached only by a value outside the enumerators; the names above become part of the test
    // names, so they must stay distinct and free of spaces.
    return "";
}

class DynamicBodyAgainstAWall : public PhysicsTest, public ::testing::WithParamInterface<Wall> {
protected:
    GameObject* MakeWall(float x) {
        GameObject* wall = Make("Wall", {x, 0});
        // With NoBody neither branch runs, and the wall is a collider without a rigidbody that
        // must block just as well.
        if (GetParam() == Wall::StaticBody) AddBody(wall, RigidbodyType2D::Static);
        if (GetParam() == Wall::KinematicBody) AddBody(wall, RigidbodyType2D::Kinematic);
        AddBox(wall, {1, 40}, false);
        return wall;
    }
};

TEST_P(DynamicBodyAgainstAWall, IsStoppedAndSlidesAlongIt) {
    MakeWall(3);  // its face at x = 2.5
    GameObject* mascot = Make("Mascot", {0, 0});
    Rigidbody2D* body = AddBody(mascot, RigidbodyType2D::Dynamic);
    AddCircle(mascot, 0.5f, false);

    // The mascot sets its velocity every physics step, pushing into the wall at a slant.
    for (int i = 0; i < 50; ++i) {
        body->SetVelocity({5, 2});
        Steps(1);
    }

    Vector3 at = mascot->transform()->Position();
    // The circle stops a radius short of the face, 2.5 - 0.5 = 2; unhindered it would have reached
    // x = 5 in this second.
    EXPECT_NEAR(at.x, 2.0f, 0.05f);
    EXPECT_NEAR(at.y, 2.0f, 0.05f);  // one second at 2 units per second up the wall
}

TEST_P(DynamicBodyAgainstAWall, MeetsTheWallWhereCodeMovedIt) {
    GameObject* wall = MakeWall(3);
    GameObject* mascot = Make("Mascot", {0, 0});
    Rigidbody2D* body = AddBody(mascot, RigidbodyType2D::Dynamic);
    AddCircle(mascot, 0.5f, false);
    // Lets physics take in the wall at its first place, so that the move below changes a wall
    // already in the simulation.
    Steps(1);

    wall->transform()->SetPosition({6, 0, 0});
    for (int i = 0; i < 75; ++i) {
        body->SetVelocity({5, 0});
        Steps(1);
    }

    // The moved face is at 6 - 0.5 = 5.5, so the centre stops at 5. A wall left behind in physics
    // would have held it at 2, and with no wall 75 steps would take it to 7.5.
    EXPECT_NEAR(mascot->transform()->Position().x, 5.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Walls, DynamicBodyAgainstAWall,
                         ::testing::Values(Wall::NoBody, Wall::StaticBody, Wall::KinematicBody),
                         [](const auto& info) { return WallName(info.param); });

TEST_F(PhysicsTest, AWarpedBodyGoesOnFromItsNewPlace) {
    GameObject* customer = Make("Customer", {0, 0});
    Rigidbody2D* body = AddBody(customer, RigidbodyType2D::Dynamic);
    AddCircle(customer, 0.25f, false);
    body->SetVelocity({1, 0});
    Steps(5);
    EXPECT_NEAR(customer->transform()->Position().x, 0.1f, 1e-4f);

    customer->transform()->SetPosition({-20, 4, 3});
    Steps(5);

    Vector3 at = customer->transform()->Position();
    // The velocity set before the warp still acts: five more steps add 0.1 to -20.
    EXPECT_NEAR(at.x, -19.9f, 1e-4f);
    EXPECT_NEAR(at.y, 4.0f, 1e-4f);
    EXPECT_EQ(at.z, 3.0f) << "the physics step keeps the depth it does not simulate";
}

TEST_F(PhysicsTest, ABodyTypeChangedDuringPlayApplies) {
    GameObject* cart = Make("Cart", {0, 0});
    Rigidbody2D* body = AddBody(cart, RigidbodyType2D::Dynamic);
    AddCircle(cart, 0.25f, false);
    body->SetVelocity({1, 0});
    Steps(5);

    body->bodyType = RigidbodyType2D::Static;
    Steps(5);

    // The first five steps made this 0.1; had the body stayed dynamic, it would now be at 0.2.
    EXPECT_NEAR(cart->transform()->Position().x, 0.1f, 1e-4f);
    EXPECT_EQ(body->Velocity(), Vector2{});
}

TEST_F(PhysicsTest, ABodyKeepsItsVelocityWhileItsObjectIsInactive) {
    GameObject* customer = Make("Customer", {0, 0});
    Rigidbody2D* body = AddBody(customer, RigidbodyType2D::Kinematic);
    body->SetVelocity({1, 0});
    Steps(5);
    customer->SetActive(false);
    Steps(5);
    EXPECT_EQ(body->Velocity(), (Vector2{1, 0}));

    customer->SetActive(true);
    Steps(5);

    // Only the ten active steps count, 0.1 before the pause and 0.1 after it; moving while
    // inactive would have given 0.3.
    EXPECT_NEAR(customer->transform()->Position().x, 0.2f, 1e-4f);
}

TEST_F(PhysicsTest, AColliderMovesWithTheNearestEnabledBodyAbove) {
    GameObject* cart = Make("Cart", {0, 0});
    Rigidbody2D* cartBody = AddBody(cart, RigidbodyType2D::Kinematic);
    GameObject* basket = Make("Basket", {0, 0}, cart);
    Rigidbody2D* basketBody = AddBody(basket, RigidbodyType2D::Kinematic);
    GameObject* handle = Make("Handle", {0, 0}, basket);
    CircleCollider2D* collider = AddCircle(handle, 0.25f, true);
    EXPECT_EQ(collider->AttachedRigidbody(), basketBody);

    basketBody->SetEnabled(false);
    // No step runs between the changes, so the answer has to follow the enabled state at once.
    EXPECT_EQ(collider->AttachedRigidbody(), cartBody);

    cartBody->SetEnabled(false);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr) << "a static collider of its own";

    basketBody->SetEnabled(true);
    EXPECT_EQ(collider->AttachedRigidbody(), basketBody);
}

// ---- where the shapes go -------------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    Vector3 euler;
    Vector3 scale;
    Vector2 centre;  // expected world centre of the box
    Vector2 extent;  // expected world size of the box
};

class ColliderPlacement : public PhysicsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ColliderPlacement, FollowsTheTransform) {
    GameObject* shelf = Make("Shelf", {10, 0});
    shelf->transform()->SetLocalEulerAngles(GetParam().euler);
    shelf->transform()->SetLocalScale(GetParam().scale);
    BoxCollider2D* box = AddBox(shelf, {1, 0.5f}, true);
    box->offset = {1, 0};

    auto shapes = box->WorldShapes();

    ASSERT_EQ(shapes.size(), 1u);
    // Starts from a real corner, because the box lies near x = 10 and a start at zero would hold
    // the minimum at 0.
    Vector2 min = shapes[0].Points[0], max = min;
    for (Vector2 p : shapes[0].Corners()) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    EXPECT_NEAR((min.x + max.x) * 0.5f, GetParam().centre.x, 1e-4f);
    EXPECT_NEAR((min.y + max.y) * 0.5f, GetParam().centre.y, 1e-4f);
    EXPECT_NEAR(max.x - min.x, GetParam().extent.x, 1e-4f);
    EXPECT_NEAR(max.y - min.y, GetParam().extent.y, 1e-4f);
}

// The box sits 1 unit to the right of a shelf at x = 10. A quarter turn about z swings that offset
// up to (10, 1) and swaps width and height; a scale of 2 doubles the offset to give x = 12; a half
// turn about y flips it to x = 9.
INSTANTIATE_TEST_SUITE_P(
    Transforms, ColliderPlacement,
    ::testing::Values(PlacementCase{"Plain", {0, 0, 0}, {1, 1, 1}, {11, 0}, {1, 0.5f}},
                      PlacementCase{"TurnedAboutZ", {0, 0, 90}, {1, 1, 1}, {10, 1}, {0.5f, 1}},
                      PlacementCase{"Stretched", {0, 0, 0}, {2, 3, 1}, {12, 0}, {2, 1.5f}},
                      PlacementCase{"MirroredByAYaw", {0, 180, 0}, {1, 1, 1}, {9, 0}, {1, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ACircleUnderUnevenScaleTakesTheLargerStretch) {
    GameObject* bin = Make("Bin", {0, 0});
    bin->transform()->SetLocalScale({1, 3, 1});
    CircleCollider2D* circle = AddCircle(bin, 0.5f, true);
    circle->offset = {0, 1};

    auto shapes = circle->WorldShapes();

    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_TRUE(shapes[0].IsCircle);
    // A circle cannot become an ellipse, so the larger factor is used: 0.5 x 3 = 1.5. The offset
    // is scaled per axis, which puts the centre at y = 3.
    EXPECT_NEAR(shapes[0].Radius, 1.5f, 1e-5f);
    EXPECT_NEAR(shapes[0].Center.y, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, AShapeScaledToNothingTouchesNothing) {
    GameObject* visuals = Make("Visuals", {0, 0});
    visuals->transform()->SetLocalScale({0, 0, 0});  // a locked object's hidden graphics
    AddBox(visuals, {1, 1}, true);
    GameObject* walker = Make("Walker", {0, 0});
    AddBody(walker, RigidbodyType2D::Kinematic);
    AddCircle(walker, 0.5f, false);
    TriggerRecorder* hears = Listen(walker);
    Steps(1);
    EXPECT_TRUE(hears->calls.empty());

    // Nothing has moved, so the entry heard after the next step comes from the restored scale
    // alone, and shows that the silence before was not due to a faulty setup.
    visuals->transform()->SetLocalScale({1, 1, 1});
    Steps(1);

    EXPECT_EQ(hears->Changes(), (std::vector<std::string>{"enter Visuals"}));
}

}  // namespace
}  // namespace physics_test
