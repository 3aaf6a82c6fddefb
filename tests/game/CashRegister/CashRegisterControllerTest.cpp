/*
 * Customers are sent through a checkout scene to its register, and bills are taken from it again,
 * while three things are compared: the register's balance, the bills its pile shows, and the saved
 * data. A sale needs a customer who has picked the products, a place in the queue and a cashier,
 * mostly set up in that order. The balance can grow far beyond the pile, which stops at 200 bills,
 * so many checks are about how the two part and meet again.
 */
#include "game/Customers/CheckoutTestSetup.h"

#include "game/SaveGame/SavedGameOnQuit.h"

#include "game/Shared/StackController.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace game {
namespace {

class CashRegisterControllerTest : public CheckoutTestSetup {
protected:
    // Read straight from the save data, to check that a change of the balance has reached the save
    // as well as the register.
    static MarketCashRegisterData& SavedRegister() {
        return *SaveGameService::SaveData()->Markets->At(MarketType::FruitOasis)->CashRegisterData;
    }
};

TEST_F(CashRegisterControllerTest, QueuedCustomersBeyondTheSpotsWaitAtTheLastAndMoveUpAfterEachCheckout) {
    LoadCheckout({});
    std::vector<CustomerController*> customers;
    for (int i = 0; i < 5; ++i) {
        customers.push_back(&SendCustomer({}));  // nothing to buy: straight to the register
        // Added twice on purpose: the count has to be five afterwards, not ten.
        Register().AddCustomerInQueue(customers.back());
        Register().AddCustomerInQueue(customers.back());  // a second call changes nothing
    }
    EXPECT_EQ(Register().CustomersInQueue(), 5);
    const auto spot = [&](int i) { return Register().customerDestinations[i]->Position(); };
    const auto line = [&](engine::Vector3 p) {
        return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
    };
    // The message is matched as text, so the position must be formatted to two decimals exactly as
    // line does it.
    EXPECT_TRUE(H().Log().Contains("move to position in queue " + line(spot(2))));

    // No cashier: nothing is checked out, however long they wait.
    H().StepSeconds(3.0);
    EXPECT_EQ(Register().CustomersInQueue(), 5);

    StaffRegister();
    ASSERT_TRUE(StepUntil([&] { return customers[0]->IsExiting(); }, 0.6 + 0.3 + 0.1));
    EXPECT_EQ(Register().CustomersInQueue(), 4);
    EXPECT_EQ(Register().CurrentMoney(), 0);  // nothing bought: checked out for 0, no bill
    EXPECT_EQ(Register().moneyStackController->BillsCount(), 0);
}

TEST_F(CashRegisterControllerTest, ACheckoutLaysTheBillsAndCreditsThemAfterTheLastProductAndTheCustomerLeaves03SecondsLater) {
    LoadCheckout({.appleStock = 4});
    CustomerController& customer = SendCustomer({{Apple(), 3}});
    // The customer must hold all three products before queuing, since the sum expected below is
    // three times the price.
    ASSERT_TRUE(StepUntil([&] { return customer.AllProductsPicked(); }));
    Register().AddCustomerInQueue(&customer);
    StaffRegister();
    SavedGameOnQuit saved;
    const int32_t worth = 3 * PriceOf(Apple());

    // Stepping stops in the first frame that shows a bill; finding the full worth there means that
    // the bills were not laid product by product.
    ASSERT_TRUE(StepUntil([&] { return Register().moneyStackController->BillsCount() > 0; }, 3.0));
    EXPECT_EQ(Register().moneyStackController->BillsCount(), worth);  // all at once
    EXPECT_EQ(Register().CurrentMoney(), worth);
    EXPECT_FALSE(customer.HasProducts());
    EXPECT_TRUE(Register().activated->gameObject()->ActiveSelf());
    // The game ends before the customer walks off: the sale is in the save.
    EXPECT_EQ(saved.AsTheGameEnds()->Markets->At(MarketType::FruitOasis)->CashRegisterData->CurrentMoney, worth);
    // 0.25 seconds is still inside the wait of 0.3, and 0.1 more goes past it.
    H().StepSeconds(0.25);
    EXPECT_FALSE(customer.IsExiting());
    H().StepSeconds(0.1);
    // The balance and the pile are the same as before the wait, so the sale is credited once and
    // not again as the customer leaves.
    EXPECT_EQ(Register().CurrentMoney(), worth);
    EXPECT_EQ(Register().moneyStackController->BillsCount(), worth);
    EXPECT_FALSE(Register().activated->gameObject()->ActiveSelf());
    EXPECT_TRUE(customer.IsExiting());
}

TEST_F(CashRegisterControllerTest, PricesAreTakenAsEachProductIsScanned) {
    LoadCheckout({.appleStock = 2});
    CustomerController& customer = SendCustomer({{Apple(), 2}});
    ASSERT_TRUE(StepUntil([&] { return customer.AllProductsPicked(); }));
    Register().AddCustomerInQueue(&customer);
    StaffRegister();
    // Double money starts after the first product was priced.
    ASSERT_TRUE(StepUntil([&] { return customer.stackController->CarryingProductsCount() == 1; }, 2.0));
    // The first product has left the customer's stack; this short wait lets its price be taken
    // before the buff starts.
    H().StepSeconds(0.12);
    GameStateViewModel::BuffsViewModel().DoubleMoneyBuff().Activate(std::chrono::minutes(3));
    const int32_t doubled = PriceOf(Apple());
    // The buff is switched off only to read the plain price and back on before the next frame, so
    // the running checkout never sees the gap.
    GameStateViewModel::BuffsViewModel().DoubleMoneyBuff().Deactivate();
    const int32_t plain = PriceOf(Apple());
    // With equal prices the sum at the end could not tell when a product was priced.
    ASSERT_NE(doubled, plain);
    GameStateViewModel::BuffsViewModel().DoubleMoneyBuff().Activate(std::chrono::minutes(3));
    ASSERT_TRUE(StepUntil([&] { return customer.IsExiting(); }, 2.0));
    // One product at the price before the buff and one at the price during it; pricing the whole
    // basket at once would give twice the same price.
    EXPECT_EQ(Register().CurrentMoney(), plain + doubled);
}

TEST_F(CashRegisterControllerTest, TheUpgradeScreenStepPausesACheckoutWithTheLightOn) {
    LoadCheckout({.appleStock = 1});
    CustomerController& customer = SendCustomer({{Apple(), 1}});
    ASSERT_TRUE(StepUntil([&] { return customer.AllProductsPicked(); }));
    // Started before the customer queues, so the checkout meets the pause before its first scan.
    GameStateViewModel::StartUpgradeFTUE();
    Register().AddCustomerInQueue(&customer);
    StaffRegister();
    H().StepSeconds(2.0);
    EXPECT_TRUE(customer.HasProducts());
    EXPECT_EQ(Register().CustomersInQueue(), 0);  // taken out of the queue, but nothing scanned
    EXPECT_TRUE(Register().activated->gameObject()->ActiveSelf());
    // Ending the step has to resume the waiting checkout by itself; nobody is queued again.
    GameStateViewModel::FinishUpgradeFTUE();
    ASSERT_TRUE(StepUntil([&] { return customer.IsExiting(); }, 1.0));
    EXPECT_EQ(Register().CurrentMoney(), PriceOf(Apple()));
}

TEST_F(CashRegisterControllerTest, ACashierTakesUpToTheBalanceWithABillPerUnit) {
    LoadCheckout({.registerMoney = 25});
    MoneyStackController& pile = *Register().moneyStackController;
    ASSERT_EQ(pile.BillsCount(), 25);
    // 25 bills in piles of ten make 10 + 10 + 5, so three piles.
    EXPECT_EQ(pile.PilesCount(), 3);

    CashRegisterController::MoneyTaken taken = Register().SubstractMoney(10);
    EXPECT_EQ(taken.Amount, 10);
    EXPECT_EQ(taken.Bills.size(), 10u);
    EXPECT_EQ(Register().CurrentMoney(), 15);
    EXPECT_EQ(pile.BillsCount(), 15);
    // Without an amount one unit is taken and its bill returned, here from 15 to 14.
    EXPECT_NE(Register().SubstractMoney(), nullptr);
    EXPECT_EQ(Register().CurrentMoney(), 14);

    // Asking for 20 with 14 left gives the 14 and logs an error for the shortfall.
    taken = Register().SubstractMoney(20);
    EXPECT_EQ(taken.Amount, 14);
    EXPECT_EQ(taken.Bills.size(), 14u);
    EXPECT_EQ(Register().CurrentMoney(), 0);
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "No more money to pop"));
    // An empty register returns null for a single bill, so a caller has to check the result.
    EXPECT_EQ(Register().SubstractMoney(), nullptr);
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The amount given and the bills handed over are separate expectations, as they differ once the
// balance is above what the pile shows or the pile stands for less.
struct TakeCase {
    const char* name;
    int32_t saved;
    int32_t leftOffThePile;  // money the pile no longer stands for, taken off it by hand
    int32_t asked;
    int32_t given;
    size_t billsOff;
    int32_t balanceAfter;
    int32_t billsAfter;
    bool logged;  // "No more money to pop"
};

// Found by GoogleTest through the argument's namespace, so a failing case is printed by its name
// instead of its bytes.
void PrintTo(const TakeCase& c, std::ostream* out) { *out << c.name; }

class RegisterTakes : public CashRegisterControllerTest, public ::testing::WithParamInterface<TakeCase> {};

// Bills leave the pile only as far as the rest no longer fills it. From 1500, taking 100 leaves
// 1400, the pile stays at 200 and no bill is handed over. From 250 it leaves 150, so 50 of the 200
// shown bills go along with an amount of 100.
TEST_P(RegisterTakes, ATakeGivesFromTheBalanceWithTheBillsThatNoLongerShow) {
    const TakeCase c = GetParam();
    LoadCheckout({.registerMoney = c.saved});
    MoneyStackController& pile = *Register().moneyStackController;
    pile.PopMoney(c.leftOffThePile);
    // Taking money off the pile by hand may log too; the log is cleared so that the last check is
    // about the take alone.
    H().Log().Clear();

    const CashRegisterController::MoneyTaken taken = Register().SubstractMoney(c.asked);
    EXPECT_EQ(taken.Amount, c.given);
    EXPECT_EQ(taken.Bills.size(), c.billsOff);
    EXPECT_EQ(Register().CurrentMoney(), c.balanceAfter);
    EXPECT_EQ(SavedRegister().CurrentMoney, c.balanceAfter);
    EXPECT_EQ(pile.BillsCount(), c.billsAfter);
    EXPECT_EQ(H().Log().Contains(engine::LogLevel::Error, "No more money to pop"), c.logged);
}

// The Checkout register shows at most twenty piles of ten bills.
INSTANTIATE_TEST_SUITE_P(
    Balances, RegisterTakes,
    ::testing::Values(TakeCase{"a small balance: a bill per unit", 25, 0, 10, 10, 10, 15, 15, false},
                      TakeCase{"more than the balance: all of it", 14, 0, 20, 14, 14, 0, 0, true},
                      TakeCase{"a full pile: the balance only", 1500, 0, 100, 100, 0, 1400, 200, false},
                      TakeCase{"below what the pile shows again: the bills follow", 250, 0, 100, 100, 50, 150, 150, false},
                      TakeCase{"the largest balance, all of it", kMax, 0, kMax, kMax, 200, 0, 0, false},
                      TakeCase{"a pile standing for less than the balance", 5, 2, 5, 5, 3, 0, 0, false},
                      TakeCase{"a balance below 0: nothing, and no error", -5, 0, 1, 0, 0, -5, 0, false},
                      TakeCase{"nothing asked", 25, 0, -3, 0, 0, 25, 25, false}));

TEST_F(CashRegisterControllerTest, TheFirstBillTakenDuringTheTutorialEndsIt) {
    LoadCheckout({.registerMoney = 3, .tutorial = true});
    ASSERT_TRUE(GameStateViewModel::FTUEInProgress());
    int finished = 0;
    auto subscription = GameStateViewModel::FTUEFinished().Subscribe([&] { ++finished; });
    Register().SubstractMoney();
    EXPECT_FALSE(GameStateViewModel::FTUEInProgress());
    // The second take comes after the tutorial has ended and must not announce the end again.
    Register().SubstractMoney();
    EXPECT_EQ(finished, 1);
}

// The number of bills is bounded by the pile and not by the balance; one object or tween per unit
// would mean more than two billion of them.
TEST_F(CashRegisterControllerTest, TheLargestSavedBalanceOpensWithAFullPileOfPooledBillsAndStaysWhole) {
    LoadCheckout({.registerMoney = kMax});
    MoneyStackController& pile = *Register().moneyStackController;
    EXPECT_EQ(pile.BillsCount(), 200);
    EXPECT_EQ(pile.PilesCount(), 20);
    EXPECT_EQ(Register().CurrentMoney(), kMax);
    EXPECT_LE(engine::TweenSystem::Current().ActiveCount(), 200u + 20u);
    H().StepSeconds(0.4);
    // The limit falls from 220 to 20, so after 0.4 seconds the bills may no longer be moving.
    EXPECT_LE(engine::TweenSystem::Current().ActiveCount(), 20u);
    EXPECT_EQ(SavedRegister().CurrentMoney, kMax);
}

TEST_F(CashRegisterControllerTest, ACheckoutOntoAFullPileRaisesTheBalanceOnlyAndThePileFollowsTakes) {
    // One bill short of a full pile, so a sale worth more than 1 cannot be shown in full.
    LoadCheckout({.registerMoney = 199, .appleStock = 3});
    CustomerController& customer = SendCustomer({{Apple(), 3}});
    ASSERT_TRUE(StepUntil([&] { return customer.AllProductsPicked(); }));
    Register().AddCustomerInQueue(&customer);
    StaffRegister();
    const int32_t worth = 3 * PriceOf(Apple());
    ASSERT_GT(worth, 1);
    MoneyStackController& pile = *Register().moneyStackController;

    ASSERT_TRUE(StepUntil([&] { return pile.BillsCount() > 199; }, 3.0));
    EXPECT_EQ(pile.BillsCount(), 200);  // one bill more, then the pile is full
    EXPECT_EQ(Register().CurrentMoney(), 199 + worth);
    // Taken before the customer walks off: the pile goes on standing for the rest of the sale.
    EXPECT_EQ(Register().SubstractMoney(10).Amount, 10);
    ASSERT_TRUE(StepUntil([&] { return customer.IsExiting(); }, 1.0));
    EXPECT_EQ(Register().CurrentMoney(), 189 + worth);
    // If the sale were worth 6, the balance would go from 205 to 195 and the pile from 200 to 195;
    // with a worth of 11 or more it stays full.
    EXPECT_EQ(pile.BillsCount(), std::min(189 + worth, 200));
    // Takes the exact rest, so the pile must end empty although it never showed the whole sale.
    EXPECT_EQ(Register().SubstractMoney(189 + worth).Amount, 189 + worth);
    EXPECT_EQ(pile.BillsCount(), 0);
}

TEST_F(CashRegisterControllerTest, ALockedRegisterHasNoZoneAndNoBills) {
    // The save holds 50, yet nothing is laid out while the register is locked; the bills come with
    // the unlocking, as the next test shows.
    LoadCheckout({.registerUnlocked = false, .registerMoney = 50});
    EXPECT_FALSE(Register().GetComponent<engine::PolygonCollider2D>()->Enabled());
    EXPECT_EQ(Register().moneyStackController->BillsCount(), 0);
}

// The balance was saved while the register was still locked, so its bills have to be laid at the
// moment it unlocks, either by a payment in play or in its start step.
struct BoughtBalanceCase {
    const char* name;
    int32_t balance;
    // Nothing left to pay at the scene's start: it unlocks in its own start step.
    bool owesNothing;
    int32_t bills;
};

void PrintTo(const BoughtBalanceCase& c, std::ostream* out) { *out << c.name; }

class RegisterBoughtWithABalance : public CashRegisterControllerTest,
                                   public ::testing::WithParamInterface<BoughtBalanceCase> {};

TEST_P(RegisterBoughtWithABalance, LaysTheBillsOfItsBalanceOnceAndGivesThemBack) {
    const BoughtBalanceCase c = GetParam();
    LoadCheckout({.registerUnlocked = false, .registerMoney = c.balance, .registerMoneyLeft = c.owesNothing ? 0 : 90});
    auto& viewModel = *GameStateViewModel::CurrentMarket().Value()->CashRegisterViewModel();
    // Pays exactly the 90 still owed, which unlocks the register; with nothing owed this is
    // skipped and the register unlocks without a payment.
    if (!c.owesNothing) viewModel.PayToUnlock(90);
    H().Step();
    ASSERT_TRUE(Register().IsUnlocked());
    MoneyStackController& pile = *Register().moneyStackController;
    // A balance of 50 must give 50 bills; laying them both at the start and at the unlocking would
    // give 100.
    EXPECT_EQ(pile.BillsCount(), c.bills);
    // The pile keeps the full sum it stands for, 1500 with only 200 bills showing, and counts a
    // balance below 0 as 0.
    EXPECT_EQ(pile.Money(), std::max(c.balance, 0));

    // At least 1 is asked for, so the cases with a balance of 0 or below also make a real request
    // and must get nothing.
    const CashRegisterController::MoneyTaken taken = Register().SubstractMoney(std::max(c.balance, 1));
    EXPECT_EQ(taken.Amount, std::max(c.balance, 0));
    EXPECT_EQ(taken.Bills.size(), static_cast<size_t>(c.bills));
    EXPECT_EQ(pile.BillsCount(), 0);
}

// The Checkout register shows at most twenty piles of ten bills.
INSTANTIATE_TEST_SUITE_P(
    Balances, RegisterBoughtWithABalance,
    ::testing::Values(BoughtBalanceCase{"in play, a balance of 50", 50, false, 50},
                      BoughtBalanceCase{"in play, more than the pile shows", 1500, false, 200},
                      BoughtBalanceCase{"in play, nothing", 0, false, 0},
                      BoughtBalanceCase{"in play, a balance below 0", -5, false, 0},
                      BoughtBalanceCase{"in its start step, a balance of 50", 50, true, 50}));

}  // namespace
}  // namespace game
