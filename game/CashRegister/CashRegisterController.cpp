/*
 * Queues customers, checks them out and keeps the bill pile in step with the saved balance.
 * Building the visuals or unlocking starts one polling loop, which takes the front customer
 * whenever a cashier is present and serves it to the end before looking at the queue again. Each
 * sale is added to the view model and the pile together, and SubstractMoney takes from both.
 * Customers and cashiers are held by handles, because they can be destroyed while the loop waits.
 */
#include "game/CashRegister/CashRegisterController.h"

#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateCashRegisterViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/Products/ProductView.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/Waits.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(CashRegisterController);

void CashRegisterController::VisitFields(engine::FieldVisitor& v) {
    UnlockableObject::VisitFields(v);
    v.Field("customerDestinations", customerDestinations);
    v.Field("moneyStackController", moneyStackController);
    v.Field("activated", activated);
    v.Field("dropPoint", dropPoint);
}

void CashRegisterController::BindViewModel() {
    const auto& market = GameStateViewModel::CurrentMarket().Value();
    // Without a register in the market state the binding fails and the view model stays null:
    // CurrentMoney then reads 0 and SubstractMoney gives nothing.
    _viewModel = market ? market->CashRegisterViewModel() : nullptr;
    if (!_viewModel) {
        FailBinding();
        return;
    }
    UnlockableObject::BindViewModel();
    _collider = GetComponent<engine::PolygonCollider2D>();
}

void CashRegisterController::BuildVisuals() {
    UnlockableObject::BuildVisuals();
    const bool unlocked = IsUnlocked();
    // While locked, the zone is off, no loop runs and no bills are laid; OnUnlocked makes up for
    // all three.
    if (_collider) _collider->SetEnabled(unlocked);
    if (!unlocked) return;
    StartCheckoutLoop();
    LayBillsOfBalance();
}

void CashRegisterController::OnUnlocked() {
    StartCheckoutLoop();
    // Switching the zone on over customers already standing in it tells them at once.
    if (_collider) _collider->SetEnabled(true);
    LayBillsOfBalance();
}

// The balance comes back as bills, as many as the pile shows. Only what the pile does not stand for yet: a
// register that unlocks in its own start step (nothing left to pay) passes here twice.
void CashRegisterController::LayBillsOfBalance() {
    // With a balance of 120 and an empty pile the first pass adds 120, and a second pass adds 120
    // - 120 = 0.
    moneyStackController->AddMoney(SaturatingSubtract(CurrentMoney(), moneyStackController->Money()));
}

void CashRegisterController::StartCheckoutLoop() {
    // Both BuildVisuals and OnUnlocked come here. A second loop would check out two customers at
    // once.
    if (_checkoutLoop.IsRunning()) return;
    _checkoutLoop = engine::StartRoutine(this, CheckoutCustomers());
}

bool CashRegisterController::HasCashier() const {
    // A cashier whose object was destroyed without being removed leaves an empty handle, which
    // does not count as staff.
    return std::any_of(_cashiers.begin(), _cashiers.end(), [](const auto& cashier) { return bool(cashier); });
}

int32_t CashRegisterController::CurrentMoney() const { return _viewModel ? _viewModel->CurrentMoney().Value() : 0; }

bool CashRegisterController::IsInQueue(const IQueuedCustomer* customer) const {
    return std::any_of(_customersInQueue.begin(), _customersInQueue.end(),
                       [customer](const auto& queued) { return queued.Get() == customer; });
}

void CashRegisterController::AddCashier(ICashier* cashier) {
    // Keeping each cashier in the list once lets RemoveCashier erase a single entry and be done.
    for (const auto& present : _cashiers)
        if (present.Get() == cashier) return;
    _cashiers.emplace_back(cashier);
}

void CashRegisterController::RemoveCashier(ICashier* cashier) {
    auto found = std::find_if(_cashiers.begin(), _cashiers.end(), [cashier](const auto& c) { return c.Get() == cashier; });
    if (found != _cashiers.end()) _cashiers.erase(found);
}

engine::Transform* CashRegisterController::QueueSpot(size_t place) const {
    if (customerDestinations.empty()) return transform();
    // Customers beyond the last spot share it: with 4 spots, place 6 is cut to index 3. With no
    // spots set up they gather at the register itself.
    return customerDestinations[std::min(place, customerDestinations.size() - 1)].Get();
}

void CashRegisterController::AddCustomerInQueue(IQueuedCustomer* customer) {
    // Once per trip: a customer being checked out (already out of the queue) may still touch the zone.
    if (!customer || customer->QueuedThisTrip() || IsInQueue(customer)) return;
    // Marked before anything else, and the mark outlasts the place in the queue, which is what
    // keeps a customer under checkout from joining again.
    customer->MarkQueued();
    _customersInQueue.emplace_back(customer);
    customer->MoveToPositionInQueue(QueueSpot(_customersInQueue.size() - 1)->Position());
    if (GameStateViewModel::FTUEInProgress()) ShowArrowIndicator();
}

void CashRegisterController::SetActivatedShown(bool shown) {
    if (engine::SpriteRenderer* light = activated.Get()) light->gameObject()->SetActive(shown);
}

engine::Task<void> CashRegisterController::CheckoutCustomers() {
    while (true) {
        co_await engine::Delay(CheckoutPollSeconds);
        // Customers gone with their objects leave the queue unserved.
        while (!_customersInQueue.empty() && !_customersInQueue.front()) _customersInQueue.pop_front();
        // The cashier is asked for only here, between customers. One who leaves during a checkout
        // does not interrupt it.
        if (HasCashier() && !_customersInQueue.empty()) {
            // The handle is copied, since popping the queue destroys the entry it came from.
            engine::Handle<IQueuedCustomer> customer = _customersInQueue.front();
            _customersInQueue.pop_front();
            co_await CheckoutCustomer(customer);
        }
    }
}

// Scans the products one at a time and sums their prices, then pays the sum in once. A customer
// that disappears midway ends the scanning, and what was scanned so far is still credited.
engine::Task<void> CashRegisterController::CheckoutCustomer(engine::Handle<IQueuedCustomer> customer) {
    int32_t total = 0;
    while (customer && customer->HasProducts()) {
        co_await engine::Delay(ScanSeconds);
        SetActivatedShown(true);
        // During the upgrades tutorial the scan is held: the loop comes round every 0.2 seconds
        // without taking a product, with the light on.
        if (GameStateViewModel::FTUEUpgradesInProgress()) continue;
        // The customer may have gone or lost its products during the delay, so the loop's
        // condition is checked again before the pop.
        if (!customer || !customer->HasProducts()) break;
        ProductView* product = customer->PopLastProduct();
        // Holds the data on its own, so the price can still be looked up after the glide, whatever
        // became of the product view.
        std::shared_ptr<const ProductData> productData = product->ProductData;
        co_await product->MoveToRoutine(dropPoint.Get(), true);
        // Priced after the glide, at the price valid at that moment. The sum stops at the integer
        // limit instead of wrapping round.
        total = SaturatingAdd(total, GameStateViewModel::CurrentMarket().Value()->GetProductPrice(*productData));
    }
    // Paid: the balance rises with the bills, so a game closed before the customer walks off keeps the sale.
    _viewModel->AddMoney(total);
    moneyStackController->AddMoney(total);
    co_await engine::Delay(AfterBillsSeconds);
    SetActivatedShown(false);
    if (customer) customer->Checkout();

    // The served customer left the queue before its checkout, so everyone's index is already one
    // lower; now that it is sent off, they walk up to match.
    for (size_t place = 0; place < _customersInQueue.size(); ++place)
        if (IQueuedCustomer* waiting = _customersInQueue[place].Get())
            waiting->MoveToPositionInQueue(QueueSpot(place)->Position());
}

// Lowers the balance first and lets the pile follow. Asked for 5 with a balance of 3 and a pile
// standing for 2, it logs the shortage, takes 3 and pops 2 from the pile.
CashRegisterController::MoneyTaken CashRegisterController::SubstractMoney(int32_t amount) {
    MoneyTaken taken;
    if (!_viewModel) return taken;
    if (CurrentMoney() > 0 && amount > CurrentMoney()) engine::Log::Error(this, "No more money to pop");
    taken.Amount = _viewModel->RemoveMoney(amount);
    // A take that yields nothing must not count as the tutorial's collecting step below.
    if (taken.Amount == 0) return taken;
    // A pile standing for less than the balance gives what it has.
    taken.Bills = moneyStackController->PopMoney(std::min(taken.Amount, moneyStackController->Money()));
    // The first money taken completes the main tutorial, and the arrow raised when a customer
    // queued goes away with it.
    if (GameStateViewModel::FTUEInProgress()) {
        HideArrowIndicator();
        GameStateViewModel::FinishFTUE();
    }
    return taken;
}

MoneyView* CashRegisterController::SubstractMoney() {
    MoneyTaken taken = SubstractMoney(1);
    // Null does not mean that nothing was taken: the balance may have dropped by 1 while the pile
    // had no bill to give.
    return taken.Bills.empty() ? nullptr : taken.Bills.front();
}

void CashRegisterController::AddMoneyEditor() { moneyStackController->AddMoney(1); }

}  // namespace game
