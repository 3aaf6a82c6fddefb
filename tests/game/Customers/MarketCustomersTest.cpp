// Customers in a shipped market: the bought-out Fruit Oasis of a debug test save, its register staffed and its
// shelves kept full. They shop, pay and leave, and nothing on the way logs an error or a warning.
#include "game/CashRegister/CashRegisterController.h"
#include "game/CashRegister/TestCashier.h"
#include "game/Content/ShippedContent.h"
#include "game/Customers/CustomerController.h"
#include "game/Customers/CustomerSpawner.h"
#include "game/GameManager.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shelves/Shelf.h"
#include "game/Shelves/StockedShelves.h"

#include "engine/base/Log.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace game::content {
namespace {

class MarketCustomers : public ShippedContent {};

TEST_F(MarketCustomers, ABoughtOutFruitOasisServesItsCustomersWithoutAFault) {
    harness::Harness h;
    PlayTestSaveIn("1.1-Market1UnlockedFull - ReadyToUpgrade", MarketType::FruitOasis);
    h.LoadScene("FruitOasis");
    h.Step();
    engine::Log::SetEnabled(true);  // the registry switches it off outside debug builds
    CashRegisterController* cashRegister = GameManager::Instance()->CashRegisterController.Get();
    ASSERT_TRUE(cashRegister && cashRegister->IsUnlocked());
    auto* cashier = engine::GameObject::Create("TestCashier")->AddComponent<TestCashier>();
    cashRegister->AddCashier(cashier);
    const int32_t moneyBefore = cashRegister->CurrentMoney();

    // Nobody stocks the shelves yet: the test keeps them full.
    for (int second = 0; second < 60; ++second) {
        StockEveryShelf(h);
        h.StepSeconds(1.0);
    }
    // The cashier leaves, so no checkout starts; the one under way ends, its money 0.3 s after its bills (eight
    // products take 2.4 s to scan); ten seconds is far more than any checkout takes.
    cashRegister->RemoveCashier(cashier);
    const auto settled = [&] { return cashRegister->moneyStackController->BillsCount() == cashRegister->CurrentMoney(); };
    for (int wait = 0; wait < 20 && !settled(); ++wait) h.StepSeconds(0.5);
    const auto info = h.Log().Lines(engine::LogLevel::Info);
    const auto checkouts = std::count_if(info.begin(), info.end(), [](const std::string& line) {
        return line.find(" - checkout") != std::string::npos;
    });
    EXPECT_GE(checkouts, 2);
    const auto customers = h.Engine().FindObjectsOfType<CustomerController>(true);
    EXPECT_TRUE(std::any_of(customers.begin(), customers.end(), [](const CustomerController* customer) {
        return customer->IsExiting() || !customer->gameObject()->ActiveInHierarchy();
    }));
    EXPECT_GT(cashRegister->CurrentMoney(), moneyBefore);
    EXPECT_EQ(cashRegister->moneyStackController->BillsCount(), cashRegister->CurrentMoney());
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Warning), std::vector<std::string>{});
}

// The Pizzeria makes flour and dough only for its machines: no shelf sells them. A customer sent for one would
// stand for ever, unpaid, and in time such customers would fill the spawner's cap and no more would come.
TEST_F(MarketCustomers, CustomersOfTheBoughtOutPizzeriaAskOnlyForWhatItsShelvesSell) {
    harness::Harness h;
    PlayTestSaveIn("1.1-Market5UnlockedFull", MarketType::Pizzeria);
    h.LoadScene("Pizzeria");
    h.Step();
    engine::Log::SetEnabled(true);
    const auto& unlocked = GameManager::Instance()->UnlockedProducts();
    ASSERT_TRUE(std::any_of(unlocked.begin(), unlocked.end(), [](const auto& product) {
        return !GameManager::Instance()->GetShelfForProduct(product.get());
    }));
    CustomerSpawner& spawner = *h.Engine().FindObjectOfType<CustomerSpawner>();
    for (int customer = 0; customer < 60; ++customer) spawner.SpawnCustomer();
    h.StepSeconds(1.0);
    const auto info = h.Log().Lines(engine::LogLevel::Info);
    EXPECT_EQ(std::count_if(info.begin(), info.end(),
                            [](const std::string& line) { return line.find(" - No shelf for: ") != std::string::npos; }),
              0);
    EXPECT_GE(std::count_if(info.begin(), info.end(),
                            [](const std::string& line) { return line.find(" - Seeking shelf: ") != std::string::npos; }),
              60);
}

}  // namespace
}  // namespace game::content
