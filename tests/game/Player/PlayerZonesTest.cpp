// The mascot on a small floor of the shipped prefabs (a tomato shelf with a bin beside it, a tomato patch and a
// sauce blender with its tomato tray): the zones it stands in act in the order it entered them, a zone is left
// only when both of its colliders have left it, every hand-over waits for its cooldown, the camera's visit and
// the upgrades step hold it, and the MAX sign shows exactly while its stack is full.
#include "game/Content/ShippedContent.h"

#include "game/Cameras/CameraManager.h"
#include "game/Player/PlayerController.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shared/StackController.h"
#include "game/Shared/StackSlotView.h"
#include "game/Shelves/Shelf.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>

namespace game::content {
namespace {

// The world box around an object's own trigger zone.
struct Box {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    void Add(engine::Vector2 p, float radius) {
        minX = std::min(minX, p.x - radius);
        minY = std::min(minY, p.y - radius);
        maxX = std::max(maxX, p.x + radius);
        maxY = std::max(maxY, p.y + radius);
    }
};

class MascotOnTheFloor : public ShippedContent {
public:
    // Where the mascot stands, worked out from the zones' and the mascot's own colliders, so the spots hold
    // whatever size the prefabs give them. The bin is put just under the shelf's right end (see SetUp).
    engine::Vector3 AtTheShelf() {
        const Box shelf = ZoneOf(kShelf);
        return CentredOn(shelf.minX + 0.6f, shelf.minY - 0.1f);
    }
    // Only the trigger reaches the shelf's zone: the solid circle stays clear of it.
    engine::Vector3 AtTheShelfsEdge() {
        const Box shelf = ZoneOf(kShelf);
        return CentredOn(shelf.minX + 0.6f, shelf.minY - (_solidRadius + _triggerRadius) / 2.0f);
    }
    engine::Vector3 AtTheShelfAndTheBin() {
        const Box shelf = ZoneOf(kShelf);
        return CentredOn(shelf.maxX - 0.25f, shelf.minY - 0.1f);
    }
    engine::Vector3 AtTheBin() {
        const Box bin = ZoneOf(kBin);
        return CentredOn((bin.minX + bin.maxX) / 2.0f, bin.maxY - _triggerRadius - 0.2f);
    }
    engine::Vector3 AtThePatch() {
        const Box patch = ZoneOf(kPatch);
        return CentredOn((patch.minX + patch.maxX) / 2.0f, patch.minY - 0.15f);
    }
    // At the tray's far end from its machine.
    engine::Vector3 AtTheTray() {
        const Box tray = ZoneOf(kTray);
        return CentredOn(tray.minX + _triggerRadius, tray.minY - 0.1f);
    }
    engine::Vector3 AwayFromEverything() {
        const Box shelf = ZoneOf(kShelf);
        return CentredOn(shelf.minX + 0.6f, shelf.minY - 2.0f);
    }

protected:
    void SetUp() override {
        ShippedContent::SetUp();
        _harness.emplace();
        PlayNewGameIn(MarketType::FruitOasis);
        SaveData& save = *SaveGameService::SaveData();
        save.JoystickFTUEDone = true;
        MarketData& market = *save.Markets->At(MarketType::FruitOasis);
        Unlock(*market.ShelvesData->At(MarketIdentity::SHELF_1));
        Unlock(*market.GeneratorsData->At(MarketIdentity::GENERATOR_A_1));
        Unlock(*market.GeneratorsData->At(MarketIdentity::GENERATOR_C_1));
        std::ifstream in(NIBBOLT_TEST_FIXTURES "/player/Zones.json");
        engine::SceneBuilder::Build(engine::Json::parse(in), "player/Zones.json");
        for (const engine::CircleCollider2D* circle : Mascot().gameObject()->GetComponents<engine::CircleCollider2D>()) {
            (circle->isTrigger ? _triggerRadius : _solidRadius) = circle->radius;
            _centreHeight = circle->offset.y;
        }
        // The bin's zone just under the shelf's right end, touching it: the one can be reached without the other.
        const Box shelf = ZoneOf(kShelf);
        const Box bin = ZoneOf(kBin);
        engine::Transform* binAt = H().Find(kBin)->transform();
        binAt->SetPosition(binAt->Position() + engine::Vector3{shelf.maxX - 0.5f - bin.minX, shelf.minY - bin.maxY, 0.0f});
        H().Step(2);  // the start steps; the camera takes up the mascot
    }
    // The scene goes before the game state it is bound to.
    void TearDown() override {
        engine::Input::SetAxis("Horizontal", 0.0f);
        _harness.reset();
        ShippedContent::TearDown();
    }

    harness::Harness& H() { return *_harness; }
    PlayerController& Mascot() { return *PlayerController::Instance(); }
    StackController& Stack() { return *Mascot().stackController; }
    Shelf& TomatoShelf() { return *H().Find(kShelf)->GetComponent<Shelf>(); }

    // Puts the mascot there and lets a physics step report what it touches.
    void StandAt(engine::Vector3 where) {
        Mascot().transform()->SetPosition(where);
        H().Step(2);
    }
    // Tomatoes onto the mascot's stack, as if it had picked them up.
    void Carry(int count) {
        for (int i = 0; i < count; ++i) {
            ProductView* unit = ProductViewPool::Pool().GetResource();
            unit->SetProductData(TomatoShelf().ProductData);
            Stack().AddProduct(unit);
        }
    }
    bool MaxShown() {
        for (const auto& slot : Stack().slots)
            if (slot->txtMax->gameObject()->ActiveSelf()) return true;
        return false;
    }

private:
    static constexpr const char* kShelf = "Shelf_SHELF_1";
    static constexpr const char* kBin = "Bin_1";
    static constexpr const char* kPatch = "Generator_GENERATOR_A_1";
    static constexpr const char* kTray = "Generator_GENERATOR_C_1/Visuals/Trays/Tray_1";

    Box ZoneOf(const char* object) {
        Box box;
        for (const engine::Collider2D* collider : H().Find(object)->GetComponents<engine::Collider2D>()) {
            if (!collider->isTrigger) continue;
            for (const engine::ConvexShape2D& shape : collider->WorldShapes()) {
                if (shape.IsCircle) box.Add(shape.Center, shape.Radius);
                for (engine::Vector2 corner : shape.Corners()) box.Add(corner, 0.0f);
            }
        }
        return box;
    }
    // The mascot's position that puts its colliders' centre there.
    engine::Vector3 CentredOn(float x, float y) const { return {x, y - _centreHeight, 0.0f}; }

    static void Unlock(UnlockableObjectData& record) {
        record.IsUnlocked = true;
        record.IsUnlockable = false;
        record.UnlockMoneyLeft = 0;
    }

    std::optional<harness::Harness> _harness;
    float _solidRadius = 0.0f;
    float _triggerRadius = 0.0f;
    float _centreHeight = 0.0f;
};

struct EntryCase {
    const char* name;
    bool shelfFirst;
};

class MascotEntersTwoZones : public MascotOnTheFloor, public ::testing::WithParamInterface<EntryCase> {};

// The shelf and the bin both want the carried tomato; one hand-over per drop cooldown.
TEST_P(MascotEntersTwoZones, TheZoneEnteredFirstActsFirst) {
    const EntryCase& c = GetParam();
    StandAt(c.shelfFirst ? AtTheShelf() : AtTheBin());
    StandAt(AtTheShelfAndTheBin());
    Carry(1);
    H().Step();
    EXPECT_TRUE(Stack().IsEmpty());
    EXPECT_EQ(TomatoShelf().CurrentStock(), c.shelfFirst ? 1 : 0) << (c.shelfFirst ? "stocked" : "thrown away");
}

INSTANTIATE_TEST_SUITE_P(Walks, MascotEntersTwoZones,
                         ::testing::Values(EntryCase{"ShelfThenBin", true}, EntryCase{"BinThenShelf", false}),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

struct LeaveCase {
    const char* name;
    engine::Vector3 (MascotOnTheFloor::*to)();
    int stocked;
};

class MascotStepsBack : public MascotOnTheFloor, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(MascotStepsBack, AZoneIsLeftWhenTheLastOfItsTwoCollidersLeavesIt) {
    const LeaveCase& c = GetParam();
    StandAt(AtTheShelf());  // both colliders in the shelf's zone
    StandAt((this->*c.to)());
    Carry(1);
    H().StepSeconds(0.2);
    EXPECT_EQ(TomatoShelf().CurrentStock(), c.stocked);
    EXPECT_EQ(Stack().CarryingProductsCount(), 1 - c.stocked);
}

INSTANTIATE_TEST_SUITE_P(Steps, MascotStepsBack,
                         ::testing::Values(LeaveCase{"TheTriggerStillTouches", &MascotOnTheFloor::AtTheShelfsEdge, 1},
                                           LeaveCase{"BothLeft", &MascotOnTheFloor::AwayFromEverything, 0}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

struct HandOverCase {
    const char* name;
    engine::Vector3 (MascotOnTheFloor::*at)();
    bool takes;  // from a generator: the stack grows
    float PlayerController::*cooldown;
};

class MascotHandsOver : public MascotOnTheFloor, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(MascotHandsOver, OneUnitAtOnceThenOnePerCooldown) {
    const HandOverCase& c = GetParam();
    if (c.takes) {
        H().StepSeconds(5.0);  // the patch makes three tomatoes
    } else {
        Carry(3);
    }
    const int32_t before = Stack().CarryingProductsCount();
    const auto handedOver = [&] { return std::abs(Stack().CarryingProductsCount() - before); };
    Mascot().transform()->SetPosition((this->*c.at)());
    for (int frame = 0; frame < 10 && handedOver() == 0; ++frame) H().Step();
    ASSERT_EQ(handedOver(), 1) << "the first unit as soon as the zone is reached";
    const float cooldown = Mascot().*c.cooldown;
    H().StepSeconds(cooldown - 0.1f);
    EXPECT_EQ(handedOver(), 1) << "nothing more before the cooldown has run out";
    H().StepSeconds(0.2f);
    EXPECT_EQ(handedOver(), 2) << "the next unit once it has";
}

INSTANTIATE_TEST_SUITE_P(
    Zones, MascotHandsOver,
    ::testing::Values(
        HandOverCase{"FeedsATray", &MascotOnTheFloor::AtTheTray, false, &PlayerController::cooldownToDropProduct},
        HandOverCase{"TakesFromAGenerator", &MascotOnTheFloor::AtThePatch, true,
                     &PlayerController::cooldownToPickupProduct},
        HandOverCase{"StocksAShelf", &MascotOnTheFloor::AtTheShelf, false, &PlayerController::cooldownToDropProduct},
        HandOverCase{"ThrowsIntoABin", &MascotOnTheFloor::AtTheBin, false, &PlayerController::cooldownToDropProduct}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return info.param.name; });

struct GateCase {
    const char* name;
    void (*hold)(harness::Harness& h);
    void (*release)(harness::Harness& h);
    bool walks;
};

void CameraVisitsThePatch(harness::Harness& h) {
    CameraManager::Instance()->AddFollowTarget(h.Find("Generator_GENERATOR_A_1")->transform(), 2.0f,
                                               CameraManager::DEFAULT_ZOOM);
    h.Step();
    ASSERT_FALSE(CameraManager::Instance()->IsFollowingPlayer());
}
void CameraComesBack(harness::Harness& h) {
    for (int frame = 0; frame < 180 && !CameraManager::Instance()->IsFollowingPlayer(); ++frame) h.Step();
    ASSERT_TRUE(CameraManager::Instance()->IsFollowingPlayer());
}
void UpgradesStepStarts(harness::Harness&) { GameStateViewModel::StartUpgradeFTUE(); }
void UpgradesStepEnds(harness::Harness&) { GameStateViewModel::FinishUpgradeFTUE(); }

class MascotHeldBack : public MascotOnTheFloor, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MascotHeldBack, NothingIsDoneWhileTheGateHoldsAndTheWorkGoesOnAfter) {
    const GateCase& c = GetParam();
    c.hold(H());
    StandAt(AtTheShelf());
    Carry(1);
    H().StepSeconds(0.5);
    EXPECT_EQ(TomatoShelf().CurrentStock(), 0);

    const float x = Mascot().transform()->Position().x;
    engine::Input::SetAxis("Horizontal", 1.0f);
    H().StepSeconds(0.2);
    engine::Input::SetAxis("Horizontal", 0.0f);
    EXPECT_EQ(Mascot().transform()->Position().x > x + 0.1f, c.walks);

    StandAt(AtTheShelf());
    c.release(H());
    H().StepSeconds(0.2);
    EXPECT_EQ(TomatoShelf().CurrentStock(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, MascotHeldBack,
    ::testing::Values(GateCase{"TheCameraIsAway", &CameraVisitsThePatch, &CameraComesBack, false},
                      GateCase{"TheUpgradesStepRuns", &UpgradesStepStarts, &UpgradesStepEnds, true}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

TEST_F(MascotOnTheFloor, TheMaxSignShowsExactlyWhileTheStackIsFull) {
    Carry(Stack().MaxSlots() - 1);
    H().Step(2);
    EXPECT_FALSE(MaxShown());
    Carry(1);
    H().Step(2);
    EXPECT_TRUE(MaxShown());
    StandAt(AtTheBin());  // one tomato goes into the bin
    ASSERT_EQ(Stack().CarryingProductsCount(), Stack().MaxSlots() - 1);
    H().Step(2);
    EXPECT_FALSE(MaxShown());
}

}  // namespace
}  // namespace game::content
