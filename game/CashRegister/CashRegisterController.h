#pragma once
// The market's till. Once bought it queues the customers who finished shopping, checks them out one by one
// while someone staffs it (the mascot standing at it, or the cashier), prices every product as it is scanned,
// lays the customer's money on its pile and credits it to its saved balance in the same step. The pile stands
// for the balance (one bill per unit up to what it can show, see MoneyStackController), also for a balance saved
// while the register was locked. The balance is the money: whatever the pile shows, a take gives from the
// balance and the pile follows.
#include "game/CashRegister/MoneyStackController.h"
#include "game/Interfaces/ICashier.h"
#include "game/Interfaces/IQueuedCustomer.h"
#include "game/Shared/UnlockableObject.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace engine {
class PolygonCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class MarketStateCashRegisterViewModel;

class CashRegisterController final : public UnlockableObject {
public:
    static constexpr float CheckoutPollSeconds = 0.5f;
    static constexpr float ScanSeconds = 0.2f;
    static constexpr float AfterBillsSeconds = 0.3f;

    bool HasCashier() const;
    int32_t CurrentMoney() const;
    int32_t CustomersInQueue() const { return static_cast<int32_t>(_customersInQueue.size()); }
    bool IsInQueue(const IQueuedCustomer* customer) const;

    void AddCashier(ICashier* cashier);
    void RemoveCashier(ICashier* cashier);

    // Queues a customer and sends it to its spot; one already queued on this trip is ignored.
    void AddCustomerInQueue(IQueuedCustomer* customer);

    struct MoneyTaken {
        // Lowered from the balance: at most the amount asked for and the balance held, nothing from a balance of
        // 0 or below.
        int32_t Amount = 0;
        // The bills that came off the pile with it; fewer than Amount while the pile shows fewer bills than the
        // balance.
        std::vector<MoneyView*> Bills;
    };
    // Takes up to amount from the balance, with the bills that no longer show. Asked for more than a balance
    // above 0 holds, it gives the balance and logs "No more money to pop".
    MoneyTaken SubstractMoney(int32_t amount);
    // One unit: its bill, or null when none came off.
    MoneyView* SubstractMoney();

    engine::Task<void> CheckoutCustomers();
    engine::Task<void> CheckoutCustomer(engine::Handle<IQueuedCustomer> customer);

    // Authoring aid: one bill on the pile without money behind it.
    void AddMoneyEditor();

    void VisitFields(engine::FieldVisitor& v) override;

    std::vector<engine::Handle<engine::Transform>> customerDestinations;
    engine::Handle<MoneyStackController> moneyStackController;
    engine::Handle<engine::SpriteRenderer> activated;
    engine::Handle<engine::Transform> dropPoint;

protected:
    void BindViewModel() override;
    void BuildVisuals() override;
    void OnUnlocked() override;

private:
    engine::Transform* QueueSpot(size_t place) const;
    void StartCheckoutLoop();
    void LayBillsOfBalance();
    void SetActivatedShown(bool shown);

    std::vector<engine::Handle<ICashier>> _cashiers;
    std::deque<engine::Handle<IQueuedCustomer>> _customersInQueue;
    engine::Handle<engine::PolygonCollider2D> _collider;
    std::shared_ptr<MarketStateCashRegisterViewModel> _viewModel;
    engine::Routine _checkoutLoop;
};

}  // namespace game
