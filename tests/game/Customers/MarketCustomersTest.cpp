// Customers in a shipped market: the bought-out Fruit Oasis of a debug test save, its register staffed and its
// shelves kept full. They shop, pay and leave, and nothing on the way logs an error or a warning. And a Fruit
// Oasis still growing: customers ask only for what its bought shelves sell.
#include "game/CashRegister/CashRegisterController.h"
#include "game/CashRegister/TestCashier.h"
#include "game/Content/ShippedContent.h"
#include "game/Customers/CustomerController.h"
#include "game/Customers/CustomerSpawner.h"
#include "game/GameManager/GameManager.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shelves/Shelf.h"
#include "game/Shared/UnlockableHint.h"
#include "game/Shelves/StockedShelves.h"

#include "engine/base/Log.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace game::content {
namespace {

class MarketCustomers : public ShippedContent {
protected:
    // A new game in Fruit Oasis past its tutorial with the register bought and the given objects bought or on
    // offer, then the scene, with the log on for the customers' lines.
    static void PlayFruitOasisWith(harness::Harness& h, std::initializer_list<MarketIdentity> bought,
                                   std::initializer_list<MarketIdentity> onOffer) {
        PlayNewGameIn(MarketType::FruitOasis);
        SaveData& save = *SaveGameService::SaveData();
        save.JoystickFTUEDone = true;
        save.FTUEInProgress = false;
        MarketData& market = *save.Markets->At(MarketType::FruitOasis);
        const auto record = [&market](MarketIdentity identity) -> UnlockableObjectData& {
            if (auto* shelf = market.ShelvesData->Find(identity)) return **shelf;
            return *market.GeneratorsData->At(identity);
        };
        market.CashRegisterData->IsUnlocked = true;
        market.CashRegisterData->IsUnlockable = false;
        for (MarketIdentity identity : bought) {
            record(identity).IsUnlocked = true;
            record(identity).IsUnlockable = false;
        }
        for (MarketIdentity identity : onOffer) record(identity).IsUnlockable = true;
        h.LoadScene("FruitOasis");
        h.Step();
        engine::Log::SetEnabled(true);
    }
    // Pays what the object still costs into its price marker, as the mascot would, and lets its unlock run.
    static void Buy(harness::Harness& h, const std::string& place) {
        auto* pad = h.Find(place + "/PriceMarker")->GetComponent<UnlockableHint>();
        ASSERT_GT(pad->MoneyLeft(), 0) << place << " is not on offer";
        pad->Pay(pad->MoneyLeft());
        h.StepSeconds(1.0);
    }
    static int64_t Count(harness::Harness& h, const std::string& part) {
        const auto info = h.Log().Lines(engine::LogLevel::Info);
        return std::count_if(info.begin(), info.end(),
                             [&part](const std::string& line) { return line.find(part) != std::string::npos; });
    }
};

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

// Bananas come from a tree bought before their shelf: a customer sent for them would stand for ever, unpaid,
// and such customers would in time fill every place of the spawner's cap, so that nobody paid again.
TEST_F(MarketCustomers, AfterASecondGeneratorWhoseShelfIsNotBoughtCustomersKeepPayingForTheFirstProduct) {
    harness::Harness h;
    PlayFruitOasisWith(h, {MarketIdentity::GENERATOR_A_1, MarketIdentity::SHELF_1}, {MarketIdentity::GENERATOR_B_1});
    GameManager::Instance()->CashRegisterController->AddCashier(
        engine::GameObject::Create("TestCashier")->AddComponent<TestCashier>());
    Buy(h, "Generator_GENERATOR_B_1");
    ASSERT_EQ(GameManager::Instance()->UnlockedProducts().size(), 2u);
    ASSERT_FALSE(h.Find("Shelf_SHELF_2")->GetComponent<Shelf>()->IsUnlocked());

    const auto playSeconds = [&h](int seconds) {
        for (int second = 0; second < seconds; ++second) {
            StockEveryShelf(h);
            h.StepSeconds(1.0);
        }
    };
    playSeconds(90);
    const int64_t checkoutsBefore = Count(h, " - checkout");
    playSeconds(60);
    EXPECT_EQ(Count(h, " - No shelf for: "), 0);
    EXPECT_GE(checkoutsBefore, 3);
    EXPECT_GE(Count(h, " - checkout") - checkoutsBefore, 3) << "the customers stopped paying";
}

TEST_F(MarketCustomers, NobodyIsSentUntilAShelfIsBoughtThenCustomersComeForIt) {
    harness::Harness h;
    PlayFruitOasisWith(h, {MarketIdentity::GENERATOR_A_1}, {MarketIdentity::SHELF_1});
    CustomerSpawner& spawner = *h.Engine().FindObjectOfType<CustomerSpawner>();
    spawner.SpawnCustomer();
    h.StepSeconds(10.0);
    EXPECT_EQ(spawner.CurrentCustomersCount(), 0);
    EXPECT_EQ(Count(h, " - Initialized!"), 0);

    Buy(h, "Shelf_SHELF_1");
    h.StepSeconds(2.0);
    EXPECT_GE(spawner.CurrentCustomersCount(), 1);
    EXPECT_GE(Count(h, " - Seeking shelf: Shelf_SHELF_1"), 1);
    EXPECT_EQ(Count(h, " - No shelf for: "), 0);
}

}  // namespace
}  // namespace game::content
