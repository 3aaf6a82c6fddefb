/*
 * Checks the pile of bills without a register or customers, on a small scene built from JSON with
 * a chosen number of spots per pile. Adding a bill fills the top pile and opens another when it is
 * full; popping takes the topmost bill and returns an emptied pile for reuse. Popped bills belong
 * to the caller, who stores them in MoneyViewPool or sends them on a flight that does so on
 * landing. Time moves only when a test steps the harness, so states before and after a tween can
 * both be checked.
 */
#include "game/CashRegister/MoneyStackController.h"
#include "game/CashRegister/MoneyViewPool.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/tween/TweenSystem.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// A bill pile with inactive templates: a pile of `slots` spots stacked 0.01 apart.
engine::Json PileDocument(int slots) {
    // Components refer to other objects by id: 3 is the bill template, 4 the pile template, and
    // the spots count up from 10. With two slots the spots are 10 and 11, at heights 0 and 0.01.
    engine::Json objects = engine::Json::array();
    objects.push_back({{"id", 1},
                       {"name", "MoneyPile"},
                       {"position", {2, 3}},
                       {"components",
                        {{{"type", "MoneyStackController"}, {"moneyViewTemplate", 3}, {"moneyStackPileViewTemplate", 4}}}}});
    // Both templates hang below this inactive object, which keeps them inactive in the scene
    // without a flag of their own.
    objects.push_back({{"id", 2}, {"name", "Templates"}, {"active", false}, {"parent", 1}});
    objects.push_back({{"id", 3}, {"name", "Bill"}, {"parent", 2}, {"components", {{{"type", "MoneyView"}}}}});
    engine::Json spots = engine::Json::array();
    // These ids must match the ones given to the spot objects further down, and their order is the
    // order in which the pile sees its slots.
    for (int i = 0; i < slots; ++i) spots.push_back(10 + i);
    objects.push_back({{"id", 4}, {"name", "Pile"}, {"parent", 2},
                       {"components", {{{"type", "MoneyStackPileView"}, {"slots", spots}}}}});
    for (int i = 0; i < slots; ++i)
        objects.push_back({{"id", 10 + i}, {"name", "Spot_" + std::to_string(i + 1)}, {"parent", 4},
                           {"position", {0, 0.01 * i}}});
    return engine::Json{{"objects", objects}};
}

class MoneyStackControllerTest : public ::testing::Test {
protected:
    // The returned reference outlives the local list of roots; the tests go on using the component
    // after that list is gone.
    MoneyStackController& Build(int slots) {
        auto roots = engine::SceneBuilder::Build(PileDocument(slots), "MoneyPile");
        return *roots.front()->GetComponent<MoneyStackController>();
    }
    // Being a fixture member, the harness exists before a test body calls Build and lasts until
    // that body has ended.
    harness::Harness h;
};

TEST_F(MoneyStackControllerTest, ABalanceOf25OnPilesOfTenMakesThreePilesStackedApart) {
    MoneyStackController& pile = Build(10);
    for (int i = 0; i < 25; ++i) pile.AddMoney();

    ASSERT_EQ(pile.PilesCount(), 3);
    EXPECT_EQ(pile.pileStack[0]->Count(), 10);
    EXPECT_EQ(pile.pileStack[1]->Count(), 10);
    EXPECT_EQ(pile.pileStack[2]->Count(), 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pile.pileStack[i]->transform()->Parent(), pile.transform());
        // Piles stand 0.152 apart, so the three sit at heights 0, 0.152 and 0.304.
        EXPECT_NEAR(pile.pileStack[i]->transform()->LocalPosition().y, 0.152f * i, 1e-6f);
        EXPECT_TRUE(pile.pileStack[i]->gameObject()->ActiveInHierarchy());
    }
    // The bill on the third pile's fifth spot grows in over 0.3 s.
    engine::Transform* spot = pile.pileStack[2]->slots[4].Get();
    // The third pile's five bills fill slots 0 to 4, so index 4 holds its last bill. Nothing has
    // been stepped yet, which is why the scale is still zero.
    ASSERT_EQ(spot->ChildCount(), 1);
    engine::Transform* bill = spot->GetChild(0);
    EXPECT_EQ(bill->LocalScale(), engine::Vector3{});
    h.StepSeconds(0.35);
    EXPECT_EQ(bill->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(bill->LocalPosition(), engine::Vector3{});
}

TEST_F(MoneyStackControllerTest, PoppingTakesTheTopBillAndGivesEmptiedPilesBack) {
    MoneyStackController& pile = Build(2);
    for (int i = 0; i < 3; ++i) pile.AddMoney();
    // Kept as a plain pointer to recognise the same pile after it has left the stack. Three bills
    // on piles of two leave one bill here, so a single pop empties it.
    MoneyStackPileView* top = pile.pileStack[1].Get();

    MoneyView* bill = pile.PopMoney();
    ASSERT_NE(bill, nullptr);
    EXPECT_TRUE(bill->gameObject()->ActiveInHierarchy());  // off the pile before the pile went back
    EXPECT_EQ(pile.PilesCount(), 1);
    EXPECT_FALSE(top->gameObject()->ActiveSelf());
    EXPECT_EQ(pile.BillsCount(), 2);

    // The next new pile is the one given back.
    pile.AddMoney();
    // The bill before this one already needed the second pile, as the first is full with two. This
    // one fills it up, giving four bills on two piles.
    pile.AddMoney();
    ASSERT_EQ(pile.PilesCount(), 2);
    EXPECT_EQ(pile.pileStack[1].Get(), top);
    EXPECT_NEAR(top->transform()->LocalPosition().y, 0.152f, 1e-6f);
}

TEST_F(MoneyStackControllerTest, PoppingAnEmptyPileLogsAndGivesNothing) {
    MoneyStackController& pile = Build(3);
    EXPECT_EQ(pile.PopMoney(), nullptr);
    pile.AddMoney();
    EXPECT_NE(pile.PopMoney(), nullptr);
    EXPECT_EQ(pile.PopMoney(), nullptr);
    // Of the three pops two found nothing, and each of those logs one error.
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "No more money to pop"));
}

TEST_F(MoneyStackControllerTest, AFullPileRefusesABill) {
    MoneyStackController& pile = Build(1);
    pile.AddMoney();
    MoneyView* extra = MoneyViewPool::Instance()->GetResource();
    // Goes to the pile view directly, because the controller would open a second pile instead of
    // overfilling the first.
    pile.pileStack[0]->AddMoney(extra);
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "No more slots available"));
    EXPECT_EQ(pile.pileStack[0]->Count(), 1);
}

TEST_F(MoneyStackControllerTest, AFlightLandsInItsTargetAndGoesBackToThePool) {
    MoneyStackController& pile = Build(4);
    pile.AddMoney();
    pile.AddMoney();
    engine::GameObject* wallet = engine::GameObject::Create("Wallet");
    wallet->transform()->SetPosition({-4, 1, 0});

    MoneyView* bill = pile.PopMoney();
    engine::Tween flight = bill->MoveTo(wallet->transform(), true);
    // The pop-in still running was completed first: one tween per bill.
    EXPECT_EQ(bill->transform()->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(bill->transform()->Parent(), wallet->transform());
    // Long enough for the whole flight, after which the tween is over, the bill is at the wallet
    // and it has been switched off.
    h.StepSeconds(0.15);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_EQ(bill->transform()->Position(), engine::Vector3(-4, 1, 0));
    EXPECT_FALSE(bill->gameObject()->ActiveSelf());
    // Getting this very bill back shows that it was stored in the pool and not merely deactivated.
    EXPECT_EQ(MoneyViewPool::Instance()->GetResource(), bill);
}

TEST_F(MoneyStackControllerTest, AKilledFlightEndsItsWait) {
    MoneyStackController& pile = Build(4);
    pile.AddMoney();
    engine::GameObject* wallet = engine::GameObject::Create("Wallet");
    MoneyView* bill = pile.PopMoney();
    // The wait must end even though the flight never lands; otherwise code awaiting it would hang.
    engine::Task<void> landed = bill->MoveTo(wallet->transform(), true).AsTask();
    engine::Object::Destroy(wallet);  // the bill goes with it, and its flight with it
    h.Step(2);
    EXPECT_TRUE(landed.IsCompleted());
}

TEST_F(MoneyStackControllerTest, AThousandsBillBalanceRunsOneTweenPerBillAndReusesItsCopies) {
    MoneyStackController& pile = Build(10);
    // Taken as a baseline, so tweens that were already running do not count towards the 3000.
    size_t tweensBefore = engine::TweenSystem::Current().ActiveCount();
    for (int i = 0; i < 3000; ++i) pile.AddMoney();
    EXPECT_EQ(engine::TweenSystem::Current().ActiveCount() - tweensBefore, 3000u);
    EXPECT_EQ(pile.PilesCount(), 300);
    h.StepSeconds(0.35);
    EXPECT_EQ(engine::TweenSystem::Current().ActiveCount(), tweensBefore);

    // Counted once the first 3000 bills and 300 piles exist. Emptying and refilling must not raise
    // the number, which proves that both are reused.
    size_t objects = h.Engine().ObjectCount();
    // Popping hands the bill to the caller, so it has to be stored explicitly; the emptied piles
    // go back on their own.
    for (int i = 0; i < 3000; ++i) MoneyViewPool::Instance()->Store(pile.PopMoney());
    for (int i = 0; i < 3000; ++i) pile.AddMoney();
    h.Step();
    EXPECT_EQ(h.Engine().ObjectCount(), objects);
    EXPECT_EQ(pile.BillsCount(), 3000);
}

}  // namespace
}  // namespace game
