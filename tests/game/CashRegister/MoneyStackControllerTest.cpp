/*
 * Builds a money pile and its templates from JSON, then drives it with AddMoney and PopMoney to
 * check the balance, the bills shown, the piles in use, the running tweens and the logged errors.
 * The balance and the bills are separate numbers: the money may exceed what the pile can show, and
 * bills follow it only below the capacity. Bills and piles are reused, so some tests compare
 * pointers to see that what was given back is what is handed out next. Animations advance only
 * when the harness steps, so scales are read before and after a step.
 */
#include "game/CashRegister/MoneyStackController.h"
#include "game/CashRegister/MoneyViewPool.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/tween/TweenSystem.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace game {
namespace {

// A bill pile with inactive templates: piles of `slots` spots stacked 0.01 apart, at most `maxPiles` of them.
engine::Json PileDocument(int slots, int maxPiles) {
    // Ids 1 to 4 are the controller, the template holder, the bill and the pile. Spots count up
    // from 10, so they can't clash with these however many there are.
    engine::Json objects = engine::Json::array();
    objects.push_back({{"id", 1},
                       {"name", "MoneyPile"},
                       {"position", {2, 3}},
                       {"components",
                        {{{"type", "MoneyStackController"},
                          {"moneyViewTemplate", 3},
                          {"moneyStackPileViewTemplate", 4},
                          {"maxPiles", maxPiles}}}}});
    // Only the holder is marked inactive. The two templates under it carry no flag of their own,
    // so a copy placed under the active pile shows.
    objects.push_back({{"id", 2}, {"name", "Templates"}, {"active", false}, {"parent", 1}});
    objects.push_back({{"id", 3}, {"name", "Bill"}, {"parent", 2}, {"components", {{{"type", "MoneyView"}}}}});
    // The references here and the spot objects made below must use the same numbering, 10 + i.
    // With 3 slots both run from 10 to 12.
    engine::Json spots = engine::Json::array();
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
    // The pile is the document's one object without a parent, so it is the front root. The scene
    // owns the component; tests only borrow the reference.
    MoneyStackController& Build(int slots, int maxPiles = 20) {
        auto roots = engine::SceneBuilder::Build(PileDocument(slots, maxPiles), "MoneyPile");
        return *roots.front()->GetComponent<MoneyStackController>();
    }
    // A wrong count is recorded without ending the test, so the null return keeps an empty result
    // from being read.
    static MoneyView* PopOne(MoneyStackController& pile) {
        std::vector<MoneyView*> bills = pile.PopMoney(1);
        EXPECT_EQ(bills.size(), 1u);
        return bills.empty() ? nullptr : bills.front();
    }
    harness::Harness h;
};

TEST_F(MoneyStackControllerTest, ABalanceOf25OnPilesOfTenMakesThreePilesStackedApart) {
    MoneyStackController& pile = Build(10);
    // 25 bills fill two piles of 10 and leave 5 on a third, whose height is 2 * 0.152 = 0.304.
    pile.AddMoney(25);

    ASSERT_EQ(pile.PilesCount(), 3);
    EXPECT_EQ(pile.pileStack[0]->Count(), 10);
    EXPECT_EQ(pile.pileStack[1]->Count(), 10);
    EXPECT_EQ(pile.pileStack[2]->Count(), 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pile.pileStack[i]->transform()->Parent(), pile.transform());
        EXPECT_NEAR(pile.pileStack[i]->transform()->LocalPosition().y, 0.152f * i, 1e-6f);
        EXPECT_TRUE(pile.pileStack[i]->gameObject()->ActiveInHierarchy());
    }
    // The bill on the third pile's fifth spot grows in over 0.3 s.
    engine::Transform* spot = pile.pileStack[2]->slots[4].Get();
    // Has to be an ASSERT: without a child on the spot, GetChild(0) below would have nothing to
    // give.
    ASSERT_EQ(spot->ChildCount(), 1);
    engine::Transform* bill = spot->GetChild(0);
    EXPECT_EQ(bill->LocalScale(), engine::Vector3{});
    h.StepSeconds(0.35);
    EXPECT_EQ(bill->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(bill->LocalPosition(), engine::Vector3{});
}

TEST_F(MoneyStackControllerTest, PoppingTakesTheTopBillAndGivesEmptiedPilesBack) {
    MoneyStackController& pile = Build(2);
    pile.AddMoney(3);
    // Kept before the pop, since the pile leaves pileStack once its only bill is taken: 3 bills on
    // piles of 2 stand as 2 and 1.
    MoneyStackPileView* top = pile.pileStack[1].Get();

    MoneyView* bill = PopOne(pile);
    ASSERT_NE(bill, nullptr);
    EXPECT_TRUE(bill->gameObject()->ActiveInHierarchy());  // off the pile before the pile went back
    EXPECT_EQ(pile.PilesCount(), 1);
    EXPECT_FALSE(top->gameObject()->ActiveSelf());
    EXPECT_EQ(pile.BillsCount(), 2);

    // The next new pile is the one given back.
    pile.AddMoney(2);
    // The 2 bills left fill the first pile, so both new ones need a second pile, again at index 1
    // and height 0.152.
    ASSERT_EQ(pile.PilesCount(), 2);
    EXPECT_EQ(pile.pileStack[1].Get(), top);
    EXPECT_NEAR(top->transform()->LocalPosition().y, 0.152f, 1e-6f);
}

TEST_F(MoneyStackControllerTest, PoppingAnEmptyPileLogsAndGivesNothing) {
    MoneyStackController& pile = Build(3);
    EXPECT_TRUE(pile.PopMoney(1).empty());
    pile.AddMoney(1);
    EXPECT_EQ(pile.PopMoney(1).size(), 1u);
    EXPECT_TRUE(pile.PopMoney(1).empty());
    // One error from the pop before any money came and one from the pop after the last bill; the
    // successful pop between them logs none.
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "No more money to pop"));
}

TEST_F(MoneyStackControllerTest, ThePileShowsABillPerUnitOfItsMoneyUpToItsCapacity) {
    MoneyStackController& pile = Build(2, 3);
    ASSERT_EQ(pile.Capacity(), 6);
    struct Step {
        const char* name;
        int32_t added;
        int32_t taken;
        int32_t money;
        size_t billsOff;
        int32_t bills;
    };
    // The rows build on each other, so their order matters. The capacity is 2 spots * 3 piles = 6:
    // 4 + 5 gives 9 money but 6 bills, taking 2 leaves 7 and still 6 bills, and taking 3 more
    // leaves 4, so 6 - 4 = 2 bills come off.
    const Step steps[] = {
        {"below the capacity, one bill per unit", 4, 0, 4, 0, 4},
        {"money added to a full pile raises the money only", 5, 0, 9, 0, 6},
        {"money taken above the capacity takes no bill", 0, 2, 7, 0, 6},
        {"below the capacity again, the bills follow", 0, 3, 4, 2, 4},
        {"the largest amount stops at the limit", std::numeric_limits<int32_t>::max(), 0,
         std::numeric_limits<int32_t>::max(), 0, 6},
        {"all of it", 0, std::numeric_limits<int32_t>::max(), 0, 6, 0},
        {"amounts below 1 change nothing", -3, -3, 0, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        pile.AddMoney(step.added);
        // Both calls run for every row, so a row that only adds also pops 0, which must return no
        // bill and log no error, even on an empty pile.
        EXPECT_EQ(pile.PopMoney(step.taken).size(), step.billsOff);
        EXPECT_EQ(pile.Money(), step.money);
        EXPECT_EQ(pile.BillsCount(), step.bills);
        // Rounds up to whole piles of two: 4 bills need 2 piles, 6 need 3, and 0 need none.
        EXPECT_EQ(pile.PilesCount(), (step.bills + 1) / 2);
    }
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(MoneyStackControllerTest, APileTemplateWithoutSpotsKeepsTheMoneyAndShowsNoBill) {
    MoneyStackController& pile = Build(0);
    pile.AddMoney(5);
    EXPECT_EQ(pile.Money(), 5);
    EXPECT_EQ(pile.BillsCount(), 0);
    EXPECT_EQ(pile.PilesCount(), 0);
    // The result is empty because no bill was ever shown, yet the 5 units are still taken from the
    // balance.
    EXPECT_TRUE(pile.PopMoney(5).empty());
    EXPECT_EQ(pile.Money(), 0);
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Error), 0u);  // no "No more slots available" per bill
}

TEST_F(MoneyStackControllerTest, AFullPileRefusesABill) {
    MoneyStackController& pile = Build(1);
    pile.AddMoney(1);
    MoneyView* extra = MoneyViewPool::Instance()->GetResource();
    // Goes to the pile view directly, because the controller would open another pile for a second
    // bill instead of meeting the full one.
    pile.pileStack[0]->AddMoney(extra);
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "No more slots available"));
    EXPECT_EQ(pile.pileStack[0]->Count(), 1);
}

TEST_F(MoneyStackControllerTest, AFlightLandsInItsTargetAndGoesBackToThePool) {
    MoneyStackController& pile = Build(4);
    pile.AddMoney(2);
    engine::GameObject* wallet = engine::GameObject::Create("Wallet");
    wallet->transform()->SetPosition({-4, 1, 0});

    MoneyView* bill = PopOne(pile);
    // The flight starts while the bill is still growing in, as no time has passed since AddMoney.
    // The bill moves under the wallet at once, and landing deactivates it and returns it to the
    // pool.
    engine::Tween flight = bill->MoveTo(wallet->transform(), true);
    // The pop-in still running was completed first: one tween per bill.
    EXPECT_EQ(bill->transform()->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(bill->transform()->Parent(), wallet->transform());
    h.StepSeconds(0.15);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_EQ(bill->transform()->Position(), engine::Vector3(-4, 1, 0));
    EXPECT_FALSE(bill->gameObject()->ActiveSelf());
    EXPECT_EQ(MoneyViewPool::Instance()->GetResource(), bill);
}

TEST_F(MoneyStackControllerTest, AKilledFlightEndsItsWait) {
    MoneyStackController& pile = Build(4);
    pile.AddMoney(1);
    engine::GameObject* wallet = engine::GameObject::Create("Wallet");
    MoneyView* bill = PopOne(pile);
    // The wait is taken while the flight runs. It has to complete although the bill never lands,
    // or whoever awaits it would hang.
    engine::Task<void> landed = bill->MoveTo(wallet->transform(), true).AsTask();
    engine::Object::Destroy(wallet);  // the bill goes with it, and its flight with it
    h.Step(2);
    EXPECT_TRUE(landed.IsCompleted());
}

TEST_F(MoneyStackControllerTest, AThousandsBillBalanceRunsOneTweenPerBillAndReusesItsCopies) {
    MoneyStackController& pile = Build(10, 300);
    // Measured as a baseline, so tweens that are already running don't count towards the 3000.
    size_t tweensBefore = engine::TweenSystem::Current().ActiveCount();
    pile.AddMoney(3000);
    EXPECT_EQ(engine::TweenSystem::Current().ActiveCount() - tweensBefore, 3000u);
    EXPECT_EQ(pile.PilesCount(), 300);
    h.StepSeconds(0.35);
    EXPECT_EQ(engine::TweenSystem::Current().ActiveCount(), tweensBefore);

    size_t objects = h.Engine().ObjectCount();
    // PopMoney hands the bills to the caller, who must store them for reuse; emptied piles go back
    // on their own. If either were not reused, the second fill would raise the object count.
    MoneyViewPool::Instance()->Store(pile.PopMoney(3000));
    pile.AddMoney(3000);
    h.Step();
    EXPECT_EQ(h.Engine().ObjectCount(), objects);
    EXPECT_EQ(pile.BillsCount(), 3000);
}

}  // namespace
}  // namespace game
