#include "game/Customers/CustomerSpawner.h"

#include "game/GameManager/GameManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/Utils/Extensions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

#include <algorithm>
#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(CustomerSpawner);

namespace {
// Removes every occurrence, not just the last, so "Shopper(Clone)(Clone)" becomes "Shopper". Each
// pass shortens the name, so the loop ends.
void RemoveCloneSuffixes(engine::GameObject& object) {
    static const std::string suffix = "(Clone)";
    std::string name = object.Name();
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    object.SetName(std::move(name));
}
}  // namespace

void CustomerSpawner::VisitFields(engine::FieldVisitor& v) {
    v.Field("customerTemplates", customerTemplates);
    v.Field("minCustomers", minCustomers);
}

void CustomerSpawner::Awake() {
    // The pool gets the address of the template list, not a list of its own, so the list must live
    // as long as the pool.
    _customerPool.emplace(&customerTemplates);
    _currentCustomers.clear();
    RegisterInstance(this);
}

// Every customer it ever sent keeps its subscriptions until its next trip, paid ones walking out included.
void CustomerSpawner::OnDestroy() {
    for (const auto& customer : _subscribedCustomers)
        if (customer) customer->CheckedOut.Unsubscribe(this, &CustomerSpawner::CustomerCheckedOut);
    for (const auto& customer : _subscribedCustomers)
        if (customer) customer->Exited.Unsubscribe(this, &CustomerSpawner::OnCustomerExited);
}

void CustomerSpawner::Enable() { engine::StartRoutine(this, SpawnRun()); }

engine::Task<void> CustomerSpawner::SpawnRun() {
    const int32_t cap = static_cast<int32_t>(GameManager::Instance()->UnlockedProducts().size()) + minCustomers +
                        (GameStateViewModel::BuffsViewModel().ExtraCustomersBuff().IsActive() ? ExtraCustomersWhileBuffed
                                                                                               : 0);
    while (CurrentCustomersCount() < cap) {
        // A generator bought before any shelf: the first customer comes once there is something to buy.
        co_await engine::WaitUntil([] { return GameManager::Instance()->CanSellAnything(); });
        co_await engine::Delay(_random.NextFloat(MinSpawnWait, MaxSpawnWait));
        SpawnCustomer();
    }
}

void CustomerSpawner::SpawnCustomer() {
    // A customer sent for a product that no bought shelf sells would stand for ever and, unpaid, hold a place of
    // the cap: in time every place, and nobody would pay again. Lists hold only what the market can sell now;
    // while it can sell nothing, nobody is sent.
    const auto shoppable = GameManager::Instance()->ShoppableProducts();
    if (shoppable.empty()) return;
    CustomerController* customer = _customerPool->GetResource();
    engine::GameObject* object = customer->gameObject();
    RemoveCloneSuffixes(*object);
    object->transform()->SetPosition(transform()->Position());
    object->transform()->SetRotation(transform()->Rotation());
    object->SetActive(true);
    object->transform()->SetParent(transform(), true);

    customer->Initialize(DrawShoppingList(shoppable, customer->SlotsCount()));

    customer->Exited.Unsubscribe(this, &CustomerSpawner::OnCustomerExited);
    customer->Exited.Subscribe(this, &CustomerSpawner::OnCustomerExited);
    customer->CheckedOut.Unsubscribe(this, &CustomerSpawner::CustomerCheckedOut);
    customer->CheckedOut.Subscribe(this, &CustomerSpawner::CustomerCheckedOut);
    if (std::none_of(_subscribedCustomers.begin(), _subscribedCustomers.end(),
                     [customer](const auto& known) { return known.Get() == customer; }))
        _subscribedCustomers.emplace_back(customer);
    _currentCustomers.emplace_back(customer);
}

// The total depends on the number of products but is capped by the stack: with 3 products at least
// 6 units are drawn, so a stack of 6 slots always gives a total of 6.
ShoppingList CustomerSpawner::DrawShoppingList(const std::vector<std::shared_ptr<const ProductData>>& products,
                                               int32_t slotsCount) {
    const auto n = static_cast<int32_t>(products.size());
    const int32_t differentProducts = _random.Next(1, std::max(n, MAX_DIFFERENT_PRODUCTS));
    auto chosen = Extensions::GetRandomElements(products, differentProducts);
    const int32_t total = std::min(slotsCount, _random.Next(2 * n, 4 * n));
    // Every entry takes at least one unit: no more entries than the total allows.
    if (static_cast<int32_t>(chosen.size()) > total) chosen.resize(static_cast<size_t>(std::max(total, 0)));
    auto amounts = GetRandomAmounts(static_cast<int32_t>(chosen.size()), total);
    ShoppingList list;
    list.reserve(chosen.size());
    // GetRandomAmounts returns exactly one amount per requested entry, so both lists can share an
    // index.
    for (size_t i = 0; i < chosen.size(); ++i) list.emplace_back(chosen[i], amounts[i]);
    return list;
}

// Traced for 3 entries and a total of 10: a first draw of 9 is clamped to 8, which leaves 2; the
// second entry may then take only 1, and the last gets the remaining 1.
std::vector<int32_t> CustomerSpawner::GetRandomAmounts(int32_t differentProducts, int32_t totalStackAmount) {
    std::vector<int32_t> amounts;
    if (differentProducts <= 0) return amounts;
    Random random;
    int32_t remaining = totalStackAmount;
    for (int32_t i = 0; i < differentProducts - 1; ++i) {
        const int32_t later = differentProducts - 1 - i;
        int32_t amount = remaining > 0 ? random.Next(0, remaining) : 0;
        amount = std::clamp(amount, 1, MAX_PRODUCT_AMOUNT);
        // Leave every later entry at least one unit.
        amount = std::max(1, std::min(amount, remaining - later));
        amounts.push_back(amount);
        remaining -= amount;
    }
    // Whatever exceeds the limit is dropped, so the sum can fall short of the total: a single
    // entry with a total of 12 gets 8.
    amounts.push_back(std::min(remaining, MAX_PRODUCT_AMOUNT));
    return amounts;
}

void CustomerSpawner::CustomerCheckedOut(CustomerController* customer) {
    auto found = std::find_if(_currentCustomers.begin(), _currentCustomers.end(),
                              [customer](const auto& current) { return current.Get() == customer; });
    // Removed before Enable, because the new run compares the count with its cap and must not
    // include the customer who has just paid.
    if (found != _currentCustomers.end()) _currentCustomers.erase(found);
    Enable();
}

// Storing waits for the exit, so a paid customer still walking out cannot be sent on a new trip.
void CustomerSpawner::OnCustomerExited(CustomerController* customer) { _customerPool->Store(customer); }

}  // namespace game
