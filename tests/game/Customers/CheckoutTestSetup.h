#pragma once
// The customers' and register's tests: the "Checkout" floor scene (a register with three queue spots, shelves of
// apples and bananas, an apple generator, a spawner with one customer template, an exit), a save prepared
// before the scene loads, a test cashier and stepping until something has happened.
#include "game/Shared/FloorTestSetup.h"

#include "game/CashRegister/CashRegisterController.h"
#include "game/CashRegister/TestCashier.h"
#include "game/Configuration/MarketIdentity.h"
#include "game/Configuration/MarketType.h"
#include "game/Customers/CustomerController.h"
#include "game/Customers/CustomerSpawner.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/Shelves/Shelf.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Instantiate.h"

#include <functional>
#include <memory>
#include <optional>

namespace game {

struct CheckoutSave {
    bool registerUnlocked = true;
    int32_t registerMoney = 0;
    // A locked register that is buyable with this much left to pay.
    std::optional<int32_t> registerMoneyLeft = std::nullopt;
    bool generatorUnlocked = false;
    int32_t appleStock = 0;
    bool bananaShelfUnlocked = false;
    int32_t bananaStock = 0;
    bool tutorial = false;
};

class CheckoutTestSetup : public FloorTestSetup {
protected:
    void LoadCheckout(const CheckoutSave& state) {
        SaveData& save = LoadSave();
        save.FTUEInProgress = state.tutorial;
        MarketData& market = *save.Markets->At(MarketType::FruitOasis);
        market.CashRegisterData->IsUnlocked = state.registerUnlocked;
        market.CashRegisterData->CurrentMoney = state.registerMoney;
        if (state.registerMoneyLeft) {
            market.CashRegisterData->IsUnlockable = true;
            market.CashRegisterData->UnlockMoneyLeft = *state.registerMoneyLeft;
        }
        market.GeneratorsData->At(MarketIdentity::GENERATOR_A_1)->IsUnlocked = state.generatorUnlocked;
        auto& apples = *market.ShelvesData->At(MarketIdentity::SHELF_1);
        apples.IsUnlocked = true;
        apples.CurrentStock = state.appleStock;
        auto& bananas = *market.ShelvesData->At(MarketIdentity::SHELF_2);
        bananas.IsUnlocked = state.bananaShelfUnlocked;
        bananas.CurrentStock = state.bananaStock;
        LoadScene("Checkout");
        H().Step();
        // The registry switches the log off outside debug builds; these tests read the customers' lines.
        engine::Log::SetEnabled(true);
    }

    CashRegisterController& Register() { return *Get<CashRegisterController>("Register"); }
    CustomerSpawner& Spawner() { return *Get<CustomerSpawner>("CustomerSpawn"); }
    Shelf& AppleShelf() { return *Get<Shelf>("Shelf1"); }
    Shelf& BananaShelf() { return *Get<Shelf>("Shelf2"); }
    static std::shared_ptr<const ProductData> Apple() { return engine::Resources::Load<ProductData>("Apple"); }
    static std::shared_ptr<const ProductData> Banana() { return engine::Resources::Load<ProductData>("Banana"); }
    static int32_t PriceOf(const std::shared_ptr<const ProductData>& product) {
        return GameStateViewModel::CurrentMarket().Value()->GetProductPrice(*product);
    }

    // A copy of the customer template at the spawn point, on a trip of the given list (the spawner knows
    // nothing of it).
    CustomerController& SendCustomer(ShoppingList list) {
        auto* customerTemplate = Get<CustomerController>("CustomerSpawn/Customer");
        CustomerController* customer = engine::Instantiate(customerTemplate, Spawner().transform()->Position(),
                                                           engine::Quaternion::Identity());
        customer->gameObject()->SetActive(true);
        customer->Initialize(std::move(list));
        return *customer;
    }
    ICashier* StaffRegister() {
        auto* cashier = engine::GameObject::Create("TestCashier")->AddComponent<TestCashier>();
        Register().AddCashier(cashier);
        return cashier;
    }

    // Steps frames until the condition holds; false when it did not within the time.
    bool StepUntil(const std::function<bool()>& condition, double seconds = 20.0) {
        for (double passed = 0; passed < seconds; passed += harness::Harness::kFrameSeconds) {
            if (condition()) return true;
            H().Step();
        }
        return condition();
    }

};

}  // namespace game
