/*
 * Runs a register in a simulated checkout scene and checks how its queue, its balance and its pile
 * of bills change. The sales tests load the scene, let customers pick their products, queue them,
 * staff the register and then step simulated time until a result shows. The withdrawal tests skip
 * the customers and start from a saved balance. Balance and bills are counted separately: bills
 * are laid out before the money is credited, and a withdrawal lowers the balance by the bills it
 * really gets.
 */
#include "game/Customers/CheckoutTestSetup.h"

#include "game/Shared/StackController.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

class CashRegisterControllerTest : public CheckoutTestSetup {};

TEST_F(CashRegisterControllerTest, QueuedCustomersBeyondTheSpotsWaitAtTheLastAndMoveUpAfterEachCheckout) {
    LoadCheckout({});
    std::vector<CustomerController*> customers;
    for (int i = 0; i < 5; ++i) {
        customers.push_back(&SendCustomer({}));  // nothing to buy: straight to the register
        Register().AddCustomerInQueue(customers.back());
        Register().AddCustomerInQueue(customers.back());  // a second call changes nothing
    }
    EXPECT_EQ(Register().CustomersInQueue(), 5);
    // Reads the spot's position at the time of the call, so the expected log text follows the
    // scene instead of fixed coordinates.
    const auto spot = [&](int i) { return Register().customerDestinations[i]->Position(); };
    const auto line = [&](engine::Vector3 p) {
        return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
    };
    // The log text must carry the position in this exact form, with two decimals per coordinate.
    // Index 2 is the last spot, shared by the customers that find no spot of their own.
    EXPECT_TRUE(H().Log().Contains("move to position in queue " + line(spot(2))));

    // No cashier: nothing is checked out, however long they wait.
    H().StepSeconds(3.0);
    EXPECT_EQ(Register().CustomersInQueue(), 5);

    StaffRegister();
    // The limit adds up to 1.0 simulated second for the first customer, counted from the moment
    // the register is staffed.
    ASSERT_TRUE(StepUntil([&] { return customers[0]->IsExiting(); }, 0.6 + 0.3 + 0.1));
    EXPECT_EQ(Register().CustomersInQueue(), 4);
    EXPECT_EQ(Register().CurrentMoney(), 0);  // nothing bought: checked out for 0, no bill
    EXPECT_EQ(Register().moneyStackController->BillsCount(), 0);
}

TEST_F(CashRegisterControllerTest, ACheckoutLaysTheBillsAfterTheLastProductAndCreditsThem03SecondsLater) {
    LoadCheckout({.appleStock = 4});
    CustomerController& customer = SendCustomer({{Apple(), 3}});
    ASSERT_TRUE(StepUntil([&] { return customer.AllProductsPicked(); }));
    Register().AddCustomerInQueue(&customer);
    StaffRegister();
    // Worked out before any step runs, at the price in force when the checkout begins.
    const int32_t worth = 3 * PriceOf(Apple());

    // Stops as soon as a first bill lies on the pile, so the equality on the next line fails if
    // the bills arrive one after another.
    ASSERT_TRUE(StepUntil([&] { return Register().moneyStackController->BillsCount() > 0; }, 3.0));
    EXPECT_EQ(Register().moneyStackController->BillsCount(), worth);  // all at once
    EXPECT_EQ(Register().CurrentMoney(), 0);
    EXPECT_FALSE(customer.HasProducts());
    EXPECT_TRUE(Register().activated->gameObject()->ActiveSelf());
    // The two steps bracket the 0.3 s delay: at 0.25 s the balance must still be 0, at 0.35 s the
    // whole sum must be there.
    H().StepSeconds(0.25);
    EXPECT_EQ(Register().CurrentMoney(), 0);
    H().StepSeconds(0.1);
    EXPECT_EQ(Register().CurrentMoney(), worth);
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
    // A little more time after the first apple has left the customer, so that its price is settled
    // before the buff starts while the second apple is still to be priced.
    H().StepSeconds(0.12);
    GameStateViewModel::BuffsViewModel().DoubleMoneyBuff().Activate(std::chrono::minutes(3));
    const int32_t doubled = PriceOf(Apple());
    // No time is stepped while the buff is switched off and on again. The toggling serves to read
    // both prices, and the register next runs with the buff active.
    GameStateViewModel::BuffsViewModel().DoubleMoneyBuff().Deactivate();
    const int32_t plain = PriceOf(Apple());
    // With equal prices the final sum could not tell which price each apple was sold at.
    ASSERT_NE(doubled, plain);
    GameStateViewModel::BuffsViewModel().DoubleMoneyBuff().Activate(std::chrono::minutes(3));
    ASSERT_TRUE(StepUntil([&] { return customer.IsExiting(); }, 2.0));
    EXPECT_EQ(Register().CurrentMoney(), plain + doubled);
}

TEST_F(CashRegisterControllerTest, TheUpgradeScreenStepPausesACheckoutWithTheLightOn) {
    LoadCheckout({.appleStock = 1});
    CustomerController& customer = SendCustomer({{Apple(), 1}});
    ASSERT_TRUE(StepUntil([&] { return customer.AllProductsPicked(); }));
    // Has to start before the register is staffed, or the single apple could be scanned before the
    // pause takes hold.
    GameStateViewModel::StartUpgradeFTUE();
    Register().AddCustomerInQueue(&customer);
    StaffRegister();
    H().StepSeconds(2.0);
    EXPECT_TRUE(customer.HasProducts());
    EXPECT_EQ(Register().CustomersInQueue(), 0);  // taken out of the queue, but nothing scanned
    EXPECT_TRUE(Register().activated->gameObject()->ActiveSelf());
    GameStateViewModel::FinishUpgradeFTUE();
    ASSERT_TRUE(StepUntil([&] { return customer.IsExiting(); }, 1.0));
    EXPECT_EQ(Register().CurrentMoney(), PriceOf(Apple()));
}

TEST_F(CashRegisterControllerTest, ACashierTakesBillsUpToTheBalanceAndOnlyBillsThatAreThere) {
    LoadCheckout({.registerMoney = 25});
    MoneyStackController& pile = *Register().moneyStackController;
    ASSERT_EQ(pile.BillsCount(), 25);
    // Piles hold ten bills, so 25 make two full piles and one of five.
    EXPECT_EQ(pile.PilesCount(), 3);

    EXPECT_EQ(Register().SubstractMoney(10).size(), 10u);
    EXPECT_EQ(Register().CurrentMoney(), 15);
    EXPECT_EQ(pile.BillsCount(), 15);
    // Without an amount one bill is taken, which brings the balance from 15 to 14.
    EXPECT_NE(Register().SubstractMoney(), nullptr);
    EXPECT_EQ(Register().CurrentMoney(), 14);

    // Asks for more than is there: of the 20 wanted, the 14 left are handed out and the balance
    // stops at 0 instead of going negative.
    EXPECT_EQ(Register().SubstractMoney(20).size(), 14u);
    EXPECT_EQ(Register().CurrentMoney(), 0);
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "No more money to pop"));
    EXPECT_EQ(Register().SubstractMoney(), nullptr);
}

TEST_F(CashRegisterControllerTest, MoneyWithoutItsBillsStaysAtTheRegister) {
    LoadCheckout({.registerMoney = 5});
    MoneyStackController& pile = *Register().moneyStackController;
    // Popping straight from the pile goes past the register, so its balance stays 5 while 3 bills
    // remain. Asking for 5 then yields 3, and 5 - 3 = 2 stays on the balance.
    pile.PopMoney();
    pile.PopMoney();
    EXPECT_EQ(Register().SubstractMoney(5).size(), 3u);
    EXPECT_EQ(Register().CurrentMoney(), 2);  // credited only for the bills taken
}

TEST_F(CashRegisterControllerTest, TheFirstBillTakenDuringTheTutorialEndsIt) {
    LoadCheckout({.registerMoney = 3, .tutorial = true});
    ASSERT_TRUE(GameStateViewModel::FTUEInProgress());
    int finished = 0;
    auto subscription = GameStateViewModel::FTUEFinished().Subscribe([&] { ++finished; });
    Register().SubstractMoney();
    EXPECT_FALSE(GameStateViewModel::FTUEInProgress());
    // A second bill after the tutorial has ended must not raise the event again, hence the count
    // of 1 below.
    Register().SubstractMoney();
    EXPECT_EQ(finished, 1);
}

TEST_F(CashRegisterControllerTest, ALargeSavedBalanceComesBackAsPooledBillsWithOneTweenEach) {
    LoadCheckout({.registerMoney = 5000});
    MoneyStackController& pile = *Register().moneyStackController;
    EXPECT_EQ(pile.BillsCount(), 5000);
    EXPECT_EQ(pile.PilesCount(), 500);
    // The extra 20 leave room for tweens that other objects in the scene run. After 0.4 s the 0.3
    // s pop-ins are over and that allowance is all that may remain.
    EXPECT_LE(engine::TweenSystem::Current().ActiveCount(), 5000u + 20u);
    H().StepSeconds(0.4);
    EXPECT_LE(engine::TweenSystem::Current().ActiveCount(), 20u);
}

TEST_F(CashRegisterControllerTest, ALockedRegisterHasNoZoneAndNoBills) {
    LoadCheckout({.registerUnlocked = false});
    EXPECT_FALSE(Register().GetComponent<engine::PolygonCollider2D>()->Enabled());
    EXPECT_EQ(Register().moneyStackController->BillsCount(), 0);
}

}  // namespace
}  // namespace game
