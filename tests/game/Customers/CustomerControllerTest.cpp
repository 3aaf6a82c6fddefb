/*
 * Runs customers through shopping trips on the checkout floor and checks what each stage leaves
 * behind in the shelf stock, the carried stack, the queue, the register's money and the log. Every
 * test begins with LoadCheckout, then takes its customer either from the spawner or from
 * SendCustomer. The game moves on by stepped frames, so waits are given in simulated seconds.
 * Several of them end just before or just after the half second that passes between a waiting
 * customer's attempts.
 */
#include "game/Customers/CheckoutTestSetup.h"

#include "game/GameManager/GameManager.h"
#include "game/GameState/NibboltCustomizationViewModel.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shared/StackController.h"

#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

class CustomerControllerTest : public CheckoutTestSetup {};

// Spawn, shelf, queue, checkout, exit and back into the pool, with the spawner running its own runs.
TEST_F(CustomerControllerTest, ATripEndsBackInThePoolAndPaysForWhatItTook) {
    LoadCheckout({.generatorUnlocked = true, .appleStock = 4});
    StaffRegister();
    Shelf& apples = AppleShelf();

    ASSERT_TRUE(StepUntil([&] { return Spawner().CurrentCustomersCount() >= 1; }, 2.1));
    CustomerController* customer = nullptr;
    // The search can also return inactive customers, so the one on the floor is told apart by
    // being active.
    for (auto* candidate : H().Engine().FindObjectsOfType<CustomerController>())
        if (candidate->gameObject()->ActiveInHierarchy()) customer = candidate;
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->Name(), "Customer");  // no "(Clone)" in its log lines

    ASSERT_TRUE(StepUntil([&] { return customer->CurrentShelf() == &apples; }));
    ASSERT_TRUE(StepUntil([&] { return customer->AllProductsPicked(); }));
    // The shelf began with 4 apples, so a remaining stock of 1 means 3 were taken. This holds only
    // while nothing refills the shelf and no other customer picks from it.
    const int32_t taken = 4 - apples.CurrentStock();
    EXPECT_GE(taken, 2);
    EXPECT_LE(taken, 3);
    EXPECT_EQ(customer->stackController->CarryingProductsCount(), taken);

    ASSERT_TRUE(StepUntil([&] { return customer->IsExiting(); }));
    EXPECT_EQ(Register().CurrentMoney(), taken * PriceOf(Apple()));
    // The money stack shows one bill for each unit of money, so both counts must agree.
    EXPECT_EQ(Register().moneyStackController->BillsCount(), Register().CurrentMoney());
    // After checkout the bag stands in for the carried stack, which is hidden as a whole.
    EXPECT_TRUE(customer->bag->ActiveSelf());
    EXPECT_FALSE(customer->stackController->gameObject()->ActiveSelf());
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);

    // Being switched off is the visible sign that the customer has gone back to the pool.
    ASSERT_TRUE(StepUntil([&] { return !customer->gameObject()->ActiveSelf(); }));
    EXPECT_TRUE(H().Log().Contains("Customer - Arrived to shelf destination: Shelf1"));
    EXPECT_TRUE(H().Log().Contains("Customer - checkout"));
}

// With the banana shelf locked, the customer has no destination and must stand still without
// logging an error. It has to notice by itself when a shelf turns up later.
TEST_F(CustomerControllerTest, AProductWithoutAShelfMakesItStandAndAskAgainUntilOneIsUnlocked) {
    LoadCheckout({.bananaStock = 0});
    CustomerController& customer = SendCustomer({{Banana(), 1}});
    H().StepSeconds(1.2);
    EXPECT_EQ(customer.CurrentShelf(), nullptr);
    EXPECT_FALSE(customer.animator->GetBool("IsMoving"));
    EXPECT_FALSE(H().Log().Contains("Seeking shelf"));
    EXPECT_EQ(H().Log().Count(engine::LogLevel::Error), 0u);

    // Registers the shelf directly, without unlocking it through the save's state. The 0.55
    // seconds that follow leave room for one more half-second attempt.
    GameManager::Instance()->AddShelf(&BananaShelf());
    H().StepSeconds(0.55);
    EXPECT_TRUE(H().Log().Contains("Customer(Clone) - Seeking shelf: Shelf2"));
    EXPECT_TRUE(customer.animator->GetBool("IsMoving"));
}

// Asked again every half second, a wait of seconds would fill the log with the same line.
TEST_F(CustomerControllerTest, AWaitForAShelfIsLoggedOnceHoweverOftenItAsksAgain) {
    LoadCheckout({});
    // Compares whole lines, so the count takes in only this customer's name and this product.
    const auto noShelfLines = [&](const std::string& product) {
        const auto info = H().Log().Lines(engine::LogLevel::Info);
        return std::count(info.begin(), info.end(), "Customer(Clone) - No shelf for: " + product);
    };
    const auto cherry = engine::Resources::Load<ProductData>("Cherry");
    // The order of the list matters: the cherry wait can begin only after the banana has been
    // picked.
    CustomerController& customer = SendCustomer({{Banana(), 1}, {cherry, 1}});
    // 2.2 seconds cover about four attempts at half-second intervals, so a line logged per attempt
    // would show up as more than one.
    H().StepSeconds(2.2);
    EXPECT_EQ(noShelfLines("Banana"), 1);

    // A shelf ends the wait; the next product without one is a new wait.
    GameManager::Instance()->AddShelf(&BananaShelf());
    ProductView* banana = ProductViewPool::Pool().GetResource();
    banana->SetProductData(Banana());
    BananaShelf().AddProduct(banana);
    // This compares pointers, so it relies on the resource loader handing out the same Cherry
    // object to the customer's list and to the test.
    ASSERT_TRUE(StepUntil([&] { return customer.CurrentProductToPick() == cherry; }));
    H().StepSeconds(2.2);
    EXPECT_EQ(noShelfLines("Banana"), 1);
    EXPECT_EQ(noShelfLines("Cherry"), 1);

    // So is a new trip.
    customer.Initialize({{cherry, 1}});
    H().StepSeconds(1.2);
    EXPECT_EQ(noShelfLines("Cherry"), 2);
}

// The customer wants three apples and the shelf holds one. It must stay at the empty shelf with
// what it has, then take the refill one unit at a time.
TEST_F(CustomerControllerTest, AnEmptyShelfKeepsItWaitingAndARefillResumesOneEveryHalfSecond) {
    LoadCheckout({.appleStock = 1});
    CustomerController& customer = SendCustomer({{Apple(), 3}});
    ASSERT_TRUE(StepUntil([&] { return AppleShelf().CurrentStock() == 0; }));
    H().StepSeconds(2.0);
    EXPECT_EQ(customer.CurrentShelf(), &AppleShelf());
    EXPECT_EQ(customer.stackController->CarryingProductsCount(), 1);

    for (int i = 0; i < 2; ++i) {
        ProductView* unit = ProductViewPool::Pool().GetResource();
        unit->SetProductData(Apple());
        AppleShelf().AddProduct(unit);
    }
    // The first refilled apple is taken almost at once, because the customer has already waited
    // longer than the interval between picks.
    H().Step(2);
    EXPECT_EQ(customer.stackController->CarryingProductsCount(), 2);
    // 0.4 seconds is still short of the next pick; the further 0.15 brings the total to 0.55 and
    // lets the third apple through.
    H().StepSeconds(0.4);
    EXPECT_EQ(customer.stackController->CarryingProductsCount(), 2);
    H().StepSeconds(0.15);
    EXPECT_EQ(customer.stackController->CarryingProductsCount(), 3);
    EXPECT_TRUE(customer.AllProductsPicked());
}

TEST_F(CustomerControllerTest, ACustomerStandingInTheZoneWhenDoneQueuesOnceAndOnlyOnce) {
    // The banana shelf's spot lies inside the register's zone.
    LoadCheckout({.bananaShelfUnlocked = true, .bananaStock = 2});
    CustomerController& customer = SendCustomer({{Banana(), 1}});
    ASSERT_TRUE(StepUntil([&] { return customer.AllProductsPicked(); }));
    // The short limit shows that the customer queues from where it stands, with no walk out of the
    // zone and back in.
    ASSERT_TRUE(StepUntil([&] { return Register().CustomersInQueue() == 1; }, 0.2));
    EXPECT_TRUE(customer.QueuedThisTrip());

    // Walking about in the zone while waiting queues it no second time.
    H().StepSeconds(3.0);
    EXPECT_EQ(Register().CustomersInQueue(), 1);
    // The queue length alone could hide a repeated entry that added nobody, so the handled entries
    // are counted in the log as well.
    size_t enters = 0;
    for (const auto& line : H().Log().Lines(engine::LogLevel::Info))
        if (line.find("Handle cash register enter") != std::string::npos) ++enters;
    EXPECT_EQ(enters, 1u);

    // Checked out and dequeued, it walks through the zone again without queueing.
    StaffRegister();
    ASSERT_TRUE(StepUntil([&] { return customer.IsExiting(); }));
    H().StepSeconds(0.5);
    EXPECT_EQ(Register().CustomersInQueue(), 0);
}

// Customers who finish shopping while the register is locked must not be queued, nor be forgotten:
// they join once it unlocks.
TEST_F(CustomerControllerTest, ALockedRegisterKeepsCustomersStandingUntilItsZoneIsSwitchedOn) {
    LoadCheckout({.registerUnlocked = false, .appleStock = 2});
    CustomerController& customer = SendCustomer({{Apple(), 1}});
    ASSERT_TRUE(StepUntil([&] { return customer.AllProductsPicked(); }));
    H().StepSeconds(6.0);
    EXPECT_EQ(Register().CustomersInQueue(), 0);

    auto& registerViewModel = *GameStateViewModel::CurrentMarket().Value()->CashRegisterViewModel();
    registerViewModel.MakeUnlockable();
    // Pays the whole remaining price in one go, after the register has been made unlockable, so
    // the next check can expect it unlocked.
    registerViewModel.PayToUnlock(registerViewModel.UnlockMoneyLeft().Value());
    ASSERT_TRUE(Register().IsUnlocked());
    H().Step(3);
    EXPECT_EQ(Register().CustomersInQueue(), 1);
    EXPECT_TRUE(Register().IsInQueue(&customer));
}

// A pooled customer keeps its components between trips, so everything the last trip changed has to
// be reset and its event handlers must not pile up.
TEST_F(CustomerControllerTest, AReusedCustomerStartsStillEmptyHandedWithOneSubscriptionPerEvent) {
    LoadCheckout({.generatorUnlocked = true, .appleStock = 4});
    StaffRegister();
    ASSERT_TRUE(StepUntil([&] { return Spawner().CurrentCustomersCount() >= 1; }, 2.1));
    CustomerController* customer = H().Engine().FindObjectsOfType<CustomerController>().back();
    ASSERT_TRUE(StepUntil([&] { return !customer->gameObject()->ActiveSelf(); }, 30.0));
    // The animator still holds the flags of the finished trip here. That makes the later checks
    // meaningful, since IsCarrying can be false only if the new trip cleared it.
    EXPECT_TRUE(customer->animator->GetBool("IsMoving"));
    EXPECT_TRUE(customer->animator->GetBool("IsCarrying"));
    // Holding the old view model keeps it alive past the reuse, so its subscriber counts can still
    // be read afterwards.
    std::shared_ptr<NibboltCustomizationViewModel> firstLook = customer->CustomizationViewModel();
    ASSERT_EQ(firstLook->EquippedSkin.ValueChanged.Count(), 1u);

    // The pool hands out the customer stored last.
    Spawner().SpawnCustomer();
    ASSERT_TRUE(customer->gameObject()->ActiveSelf());
    EXPECT_TRUE(customer->animator->GetBool("IsMoving"));  // on its way to the apples
    EXPECT_FALSE(customer->animator->GetBool("IsCarrying"));
    // A second handler left over from the first trip would make this 2 and have one exit handled
    // twice.
    EXPECT_EQ(customer->Exited.Count(), 1u);
    EXPECT_EQ(customer->CheckedOut.Count(), 1u);
    EXPECT_FALSE(customer->bag->ActiveSelf());
    EXPECT_TRUE(customer->stackController->gameObject()->ActiveSelf());
    EXPECT_EQ(customer->stackController->CarryingProductsCount(), 0);
    EXPECT_FALSE(customer->IsExiting());
    EXPECT_FALSE(customer->QueuedThisTrip());
    // Its look follows the new trip's view model only.
    EXPECT_NE(customer->CustomizationViewModel(), firstLook);
    // The customer must let go of the old look when it takes the new one, or changes to the old
    // view model would still reach it.
    EXPECT_EQ(firstLook->EquippedHat.ValueChanged.Count(), 0u);
    EXPECT_EQ(firstLook->EquippedSkin.ValueChanged.Count(), 0u);
    EXPECT_EQ(customer->CustomizationViewModel()->EquippedSkin.ValueChanged.Count(), 1u);

    // A trip that begins with nothing to walk to (no banana shelf) shows it standing.
    customer->Initialize({{Banana(), 1}});
    // The flag was true from the walk to the apples, so Initialize itself has to clear it when
    // there is no shelf to go to.
    EXPECT_FALSE(customer->animator->GetBool("IsMoving"));
}

}  // namespace
}  // namespace game
