/*
 * Checks how a transform's local and world placement, its hierarchy and its sibling order answer
 * to changes. The tests build small object trees, change a parent, an angle or an order, and read
 * the result back at once, without running a frame. The Euler round trip works on quaternions
 * alone and needs no scene. Component callbacks are read from the log that LifecycleProbe keeps
 * under the object's name.
 */
#include "CoreTest.h"
#include "LifecycleProbe.h"
#include "engine/core/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using J = LifecycleProbe;

// Rotations go through float trigonometry, so a quarter or half turn seldom gives exact zeros;
// hence a tolerance of 1e-4 on each axis. A failure on one axis prints the whole vector.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << fmt::format("{}", actual);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << fmt::format("{}", actual);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << fmt::format("{}", actual);
}

using TransformTest = CoreTest;

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});

    GameObject* kept = GameObject::Create("Kept");
    kept->transform()->SetPosition({1, 2, 0});
    kept->transform()->SetParent(parent->transform());
    ExpectNear(kept->transform()->Position(), {1, 2, 0});
    ExpectNear(kept->transform()->EulerAngles(), {0, 0, 0});
    ExpectNear(kept->transform()->LossyScale(), {1, 1, 1});
    // (1, 2) is 9 left and 2 up of the parent; turned back by 90 degrees and halved.
    ExpectNear(kept->transform()->LocalPosition(), {1, 4.5f, 0});

    // With false the local values stay and the world placement changes. Local (1, 2) is doubled to
    // (2, 4), turned by 90 degrees to (-4, 2) and moved by (10, 0), which gives (6, 2).
    GameObject* local = GameObject::Create("Local");
    local->transform()->SetPosition({1, 2, 0});
    local->transform()->SetParent(parent->transform(), false);
    ExpectNear(local->transform()->LocalPosition(), {1, 2, 0});
    ExpectNear(local->transform()->Position(), {6, 2, 0});

    // Back to the root, keeping the world placement again.
    local->transform()->SetParent(nullptr);
    EXPECT_EQ(local->Parent(), nullptr);
    ExpectNear(local->transform()->Position(), {6, 2, 0});
    EXPECT_EQ(parent->transform()->ChildCount(), 1);
}

TEST_F(TransformTest, AHalfTurnAboutTheVerticalAxisMirrorsTheChildren) {
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPosition({5, 1, 0});
    const std::vector<Vector3> locals = {{2, 0, 0}, {-1.5f, 3, 0}, {0, -2, 0}, {0.25f, 0.5f, 0}};
    std::vector<GameObject*> children;
    for (auto p : locals) {
        children.push_back(GameObject::Create("Child", root->transform()));
        children.back()->transform()->SetLocalPosition(p);
    }
    // Its place under the root adds up to (2, 0) + (1, 1) = (3, 1), so after the half turn it must
    // be at (5 - 3, 1 + 1) = (2, 2). That shows the turn reaches more than one level down.
    GameObject* grandchild = GameObject::Create("Grandchild", children[0]->transform());
    grandchild->transform()->SetLocalPosition({1, 1, 0});

    root->transform()->SetLocalEulerAngles({0, 180, 0});
    ExpectNear(root->transform()->LocalEulerAngles(), {0, 180, 0});
    for (size_t i = 0; i < locals.size(); ++i)
        ExpectNear(children[i]->transform()->Position(), {5 - locals[i].x, 1 + locals[i].y, 0});
    ExpectNear(grandchild->transform()->Position(), {2, 2, 0});
    ExpectNear(children[0]->transform()->Right(), {-1, 0, 0});

    // Turning back must restore the first layout, which fails if the half turn had altered the
    // children's stored local positions.
    root->transform()->SetLocalEulerAngles({0, 0, 0});
    for (size_t i = 0; i < locals.size(); ++i)
        ExpectNear(children[i]->transform()->Position(), {5 + locals[i].x, 1 + locals[i].y, 0});
}

class EulerRoundTripTest : public ::testing::TestWithParam<Vector3> {};

// Angles are expected back in the range from 0 up to 360: 270 must not return as -90, nor 350 as
// -10.
TEST_P(EulerRoundTripTest, AnglesReadBackAsTheyWereSet) {
    ExpectNear(Quaternion::Euler(GetParam()).EulerAngles(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTripTest,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{0, 180, 0}, Vector3{0, 0, 90},
                                           Vector3{0, 0, 270}, Vector3{30, 45, 60}, Vector3{10, 200, 350}));

TEST_F(TransformTest, ReparentingFollowsTheActiveStateOfTheNewParent) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* child = GameObject::Create("Child");
    // The probe joins an active object, so Awake and OnEnable come first. Moving under the
    // inactive parent adds OnDisable and moving back to the root adds OnEnable; Awake is not
    // repeated.
    child->AddComponent<LifecycleProbe>();
    child->transform()->SetParent(off->transform());
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_THAT(J::StepsOf("Child"), ElementsAre("Awake", "OnEnable", "OnDisable", "OnEnable"));
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendant) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    // Either call would close a loop in the hierarchy; an object counts as its own descendant
    // here. The refused calls must leave the root without a parent.
    EXPECT_THROW(root->transform()->SetParent(child->transform()), std::invalid_argument);
    EXPECT_THROW(root->transform()->SetParent(root->transform()), std::invalid_argument);
    EXPECT_EQ(root->Parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    GameObject* c = GameObject::Create("C", root->transform());
    // The order goes from A B C to C A B, then to C B A. Moving one child shifts the others but
    // keeps their relative order.
    c->transform()->SetAsFirstSibling();
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(0), c->transform());
    EXPECT_EQ(root->transform()->GetChild(1), b->transform());
    EXPECT_EQ(root->transform()->GetChild(2), a->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
    EXPECT_THROW(root->transform()->GetChild(3), std::out_of_range);
}

}  // namespace
}  // namespace engine
