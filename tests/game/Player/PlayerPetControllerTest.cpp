/*
 * Checks that the pet walks after the object carrying the mascot's tag and turns its Skin child to
 * face the way it goes. The fixture builds the floor, the mascot and the pet, then each test moves
 * or removes the mascot and steps time.
 */
#include "game/Player/PlayerPetController.h"

#include "harness/Harness.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The shipped pet on a 20 x 20 floor, with a stand-in mascot carrying the mascot's tag.
class PlayerPetControllerTest : public ::testing::Test {
protected:
    PlayerPetControllerTest() {
        engine::Log::SetEnabled(false);  // the mover logs each destination
        auto* floor = engine::GameObject::Create("Floor")->AddComponent<engine::NavMeshSurface>();
        floor->size = {20, 20};
        floor->agentRadius = 0.2f;
        mascot = engine::GameObject::Create("Mascot");
        mascot->SetTag(PlayerPetController::MascotTag);
        // A single object is placed at the origin, so index 0 of the result is the pet.
        engine::Json placing = {{"objects", {{{"id", 1}, {"prefab", "Pet"}, {"position", {0, 0}}}}}};
        pet = engine::SceneBuilder::Build(placing, "placing the pet").at(0);
        skin = pet->transform()->Find("Skin");
    }
    // The log switch is global, so it is turned back on for the tests that follow.
    ~PlayerPetControllerTest() override { engine::Log::SetEnabled(true); }

    // Brings a negative angle into the positive range: -180 becomes 180, so a half turn compares
    // equal whichever sign is reported.
    float Yaw() const {
        float y = skin->EulerAngles().y;
        return y < 0 ? y + 360.0f : y;
    }

    harness::Harness h;
    engine::GameObject* mascot = nullptr;
    engine::GameObject* pet = nullptr;
    engine::Transform* skin = nullptr;
};

TEST_F(PlayerPetControllerTest, WalksAfterTheMascotAndFacesTheWayItGoes) {
    mascot->transform()->SetPosition({6, 0, 0});
    h.StepSeconds(0.5);
    EXPECT_GT(pet->transform()->Position().x, 0.3f);
    EXPECT_NEAR(Yaw(), 180.0f, 1e-3f) << "its art faces left: moving right turns it round";

    mascot->transform()->SetPosition({-6, 0, 0});
    h.StepSeconds(1.0);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);

    h.StepSeconds(6.0);
    EXPECT_NEAR(pet->transform()->Position().x, -6.0f, 1.0f) << "it keeps close to the mascot";
}

TEST_F(PlayerPetControllerTest, StandingStillItFacesAsIfMovingRight) {
    // Mascot and pet share the origin, so there is no sideways movement to choose a direction
    // from.
    mascot->transform()->SetPosition({0, 0, 0});
    h.StepSeconds(0.5);
    EXPECT_NEAR(Yaw(), 180.0f, 1e-3f);
}

TEST_F(PlayerPetControllerTest, WithoutAMascotItStays) {
    // Removed before the first step, so the pet has never had a mascot to follow.
    engine::Object::Destroy(mascot);
    h.StepSeconds(0.5);
    EXPECT_EQ(pet->transform()->Position().XY(), (engine::Vector2{0, 0}));
}

}  // namespace
}  // namespace game
