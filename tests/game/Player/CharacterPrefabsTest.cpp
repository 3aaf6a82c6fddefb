// The characters' prefabs as the market scenes will place them: drawn as one piece, animated by the two walking
// bools, and the mascot's body held back by the floor objects' solid footprints and the walls.
#include "harness/Harness.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SortingGroup.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The prefabs that must share the common structure; a new character is covered by adding its name
// here.
const char* const kCharacters[] = {"Player", "CustomerBunny", "CustomerBear", "CustomerCat", "CustomerMouse", "Pet"};

// Builds a scene of one object from JSON, the way a market scene would place the prefab. The at(0)
// throws if nothing was built, so callers never get an element that is not there. The tests create
// their harness first.
engine::GameObject* Place(const std::string& prefab, engine::Vector2 at) {
    engine::Json placing = {{"objects", {{{"id", 1}, {"prefab", prefab}, {"position", {at.x, at.y}}}}}};
    return engine::SceneBuilder::Build(placing, "placing " + prefab).at(0);
}

TEST(CharacterPrefabs, EachDrawsAsOnePieceWithASpriteRootToTurn) {
    harness::Harness h;
    for (const char* name : kCharacters) {
        SCOPED_TRACE(name);
        engine::GameObject* character = Place(name, {0, 0});
        EXPECT_NE(character->GetComponent<engine::SortingGroup>(), nullptr);
        EXPECT_NE(character->transform()->Find("Skin"), nullptr);
    }
}

TEST(CharacterPrefabs, TheWalkingBoolsPickTheClips) {
    harness::Harness h;
    for (const char* name : {"Player", "CustomerCat"}) {
        SCOPED_TRACE(name);
        auto* animator = Place(name, {0, 0})->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        struct Case {
            bool moving, carrying;
            const char* state;
        };
        // One animator runs through the cases in this order, and neighbouring cases differ in one
        // bool: Walk to CarryWalk changes carrying, CarryWalk to CarryIdle changes moving. Each
        // change must reach its clip within a single frame.
        for (Case c : {Case{true, false, "Walk"}, Case{true, true, "CarryWalk"}, Case{false, true, "CarryIdle"},
                       Case{false, false, "Idle"}}) {
            animator->SetBool("IsMoving", c.moving);
            animator->SetBool("IsCarrying", c.carrying);
            h.Step();
            EXPECT_EQ(animator->CurrentState(), c.state);
        }
        EXPECT_TRUE(h.Log().Lines(engine::LogLevel::Warning).empty()) << "both bools are declared";
    }
}

TEST(CharacterPrefabs, AWalkingMascotSwingsItsLegsAndCarryingRaisesItsArms) {
    harness::Harness h;
    engine::GameObject* mascot = Place("Player", {0, 0});
    auto* animator = mascot->GetComponent<engine::Animator>();
    engine::Transform* leg = mascot->transform()->Find("Skin")->Find("LEG_L");
    engine::Transform* arm = mascot->transform()->Find("Skin")->Find("ARM_L");
    animator->SetBool("IsMoving", true);
    // Both start at 0, the rest angle, so the checks below need a real swing to either side and
    // not just an offset.
    float lowest = 0, highest = 0;
    for (int i = 0; i < 30; ++i) {
        h.Step();
        float z = leg->LocalEulerAngles().z;
        // Brings the angle from 0..360 into -180..180: a leg at 345 degrees becomes -15. Without
        // this a backward swing would read as a large positive angle and lowest would stay at 0.
        if (z > 180) z -= 360;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_LT(lowest, -10.0f);
    EXPECT_GT(highest, 10.0f);

    animator->SetBool("IsCarrying", true);
    h.Step(2);
    float armZ = arm->LocalEulerAngles().z;
    // The same wrap as for the leg: an arm at 200 degrees reads -160, which is below the limit of
    // -120.
    if (armZ > 180) armZ -= 360;
    EXPECT_LT(armZ, -120.0f) << "the arm points up over the head";
}

// Walks the mascot by its body the way the player moves it: a target each physics step.
class MascotWalker final : public engine::Component {
public:
    // May have any length, since FixedUpdate normalises it and speed alone sets the pace.
    engine::Vector2 direction{};
    float speed = 5.0f;

protected:
    // The target is worked out afresh from the current position, so a body that was held back does
    // not pile up distance to catch up later. At speed 5, a step of 0.02 seconds asks for 0.1
    // units.
    void FixedUpdate() override {
        GetComponent<engine::Rigidbody2D>()->MovePosition(transform()->Position().XY() +
                                                          direction.Normalized() * (speed * engine::Time::DeltaTime()));
    }
};

// The parameter is the frame time in seconds. The tests repeat at several of them because stopping
// at a solid must not depend on how long a frame is.
class MascotAgainstTheFloor : public ::testing::TestWithParam<float> {
protected:
    harness::Harness h;
};

TEST_P(MascotAgainstTheFloor, StopsAtAnUnlockedShelfButWalksOverALockedOnesPad) {
    // The shelf's footprint: 2 x 0.9 from its foot at (0, 2) up.
    engine::GameObject* shelf = Place("Shelf", {0, 2});
    engine::GameObject* visuals = shelf->transform()->Find("Visuals")->gameObject();
    engine::GameObject* mascot = Place("Player", {0, 0});
    auto* walker = mascot->AddComponent<MascotWalker>();
    walker->direction = {0, 1};
    // 0.45 in all, so the mascot should come to rest at y = 2 - 0.45 = 1.55.
    const float feetToTop = 0.15f + 0.3f;  // the body's circle sits above the feet

    // Two seconds at speed 5 would carry it 10 units, far past the shelf, so resting at its edge
    // means it was stopped.
    h.StepSeconds(2.0, GetParam());
    EXPECT_NEAR(mascot->transform()->Position().y + feetToTop, 2.0f, 0.02f);

    visuals->SetActive(false);  // locked: only its price marker is there
    h.StepSeconds(1.0, GetParam());
    // The footprint ends at 2 + 0.9 = 2.9, so beyond 3 the mascot has crossed it. That holds only
    // if the solid shape goes inactive together with Visuals.
    EXPECT_GT(mascot->transform()->Position().y, 3.0f);
}

TEST_P(MascotAgainstTheFloor, CannotLeaveThroughASideWall) {
    Place("WallSide", {3, -4});  // x from 2.84 to 3.16, y from -4 to 4
    engine::GameObject* mascot = Place("Player", {0, 0});
    auto* walker = mascot->AddComponent<MascotWalker>();
    // The slight upward share makes the mascot slide along the wall instead of just pushing at it.
    // In two seconds it climbs about 1.2 units, well below the wall's end at y = 4.
    walker->direction = {1, 0.05f};
    walker->speed = 12.0f;

    // Checks the limit after each frame, so a single frame beyond the wall is caught. With
    // 0.25-second frames the mascot wants to move 3 units per frame, many times the wall's
    // thickness of 0.32.
    for (int i = 0; i * GetParam() < 2.0f; ++i) {
        h.Step(1, GetParam());
        ASSERT_LE(mascot->transform()->Position().x, 2.84f - 0.3f + 0.01f) << "frame " << i;
    }
}

// The name cuts the milliseconds to a whole number: 33, 16, 6 and 250. Test names must be unique,
// so a new frame time needs a different whole millisecond.
INSTANTIATE_TEST_SUITE_P(FrameTimes, MascotAgainstTheFloor, ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.25f),
                         [](const auto& info) { return "Frame" + std::to_string(static_cast<int>(info.param * 1000.0f)) + "ms"; });

}  // namespace
}  // namespace game
