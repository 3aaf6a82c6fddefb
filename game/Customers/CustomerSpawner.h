#pragma once
// Keeps the market floor supplied with customers. Each spawning run fixes its cap once (unlocked products plus
// minCustomers, plus 5 while the extra-customers buff runs) and, while fewer customers than that have not paid,
// waits 0.5 to 2 seconds and sends one more shopping. A run starts when the registry enables spawning and after
// every checkout, so several may wait at once. Lists are drawn from the products the market can sell now (the
// unlocked products that a bought shelf sells); while there is none, a run waits and nobody is sent. Every draw
// comes from the spawner's seeded sources.
#include "game/Customers/CustomerController.h"
#include "game/Customers/CustomerPool.h"
#include "game/Customers/ShoppingList.h"
#include "game/Interfaces/ICustomerSpawning.h"
#include "game/Utils/Random.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace game {

class CustomerSpawner final : public engine::Component,
                              public ICustomerSpawning,
                              public engine::Singleton<CustomerSpawner, engine::SingletonPolicy::LatestWins> {
public:
    static constexpr int32_t MAX_PRODUCT_AMOUNT = 8;
    static constexpr int32_t MAX_DIFFERENT_PRODUCTS = 4;
    static constexpr int32_t ExtraCustomersWhileBuffed = 5;
    static constexpr float MinSpawnWait = 0.5f;
    static constexpr float MaxSpawnWait = 2.0f;

    void Enable() override;
    // Sends one customer shopping, unless the market can sell nothing yet.
    void SpawnCustomer();

    // The amounts of a list of differentProducts entries within totalStackAmount: each from 1 to 8, the sum at
    // most the total. Ask for no more entries than the total.
    static std::vector<int32_t> GetRandomAmounts(int32_t differentProducts, int32_t totalStackAmount);
    // A list of distinct products from `products` that a stack of slotsCount slots can hold.
    ShoppingList DrawShoppingList(const std::vector<std::shared_ptr<const ProductData>>& products, int32_t slotsCount);

    void CustomerCheckedOut(CustomerController* customer);
    void OnCustomerExited(CustomerController* customer);

    int32_t CurrentCustomersCount() const { return static_cast<int32_t>(_currentCustomers.size()); }

    void VisitFields(engine::FieldVisitor& v) override;

    std::vector<engine::Handle<CustomerController>> customerTemplates;
    int32_t minCustomers = 3;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> SpawnRun();

    std::optional<CustomerPool> _customerPool;
    std::vector<engine::Handle<CustomerController>> _currentCustomers;
    // Each customer taken from the pool once, for removing its subscriptions.
    std::vector<engine::Handle<CustomerController>> _subscribedCustomers;
    Random _random;
};

}  // namespace game
