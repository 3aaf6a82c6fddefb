/*
 * Keeps an amount of money and the column of pooled bills that shows it. AddMoney and PopMoney
 * change the amount first, then lay or take single bills until the shown count fits the new
 * amount. LayBill and PopBill work at the top pile alone, which both _currentStackPileView and the
 * last entry of pileStack name, so the two have to change together. Awake makes the pools and must
 * run before a bill is laid.
 */
#include "game/CashRegister/MoneyStackController.h"

#include "game/Utils/SaturatingMath.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(MoneyStackController);

void MoneyStackController::VisitFields(engine::FieldVisitor& v) {
    v.Field("moneyViewTemplate", moneyViewTemplate);
    v.Field("moneyStackPileViewTemplate", moneyStackPileViewTemplate);
    v.Field("pileSpacing", pileSpacing);
    v.Field("maxPiles", maxPiles);
}

void MoneyStackController::Awake() {
    pileStack.clear();
    _moneyViewPool = std::make_unique<MoneyViewPool>(moneyViewTemplate);
    _moneyStackPileViewPool = std::make_unique<MoneyStackPileViewPool>(moneyStackPileViewTemplate);
}

int32_t MoneyStackController::Capacity() const {
    const MoneyStackPileView* pileTemplate = moneyStackPileViewTemplate.Get();
    if (!pileTemplate) return 0;
    // Counted from the template, so it answers before a pile exists: 20 piles of 10 spots give
    // 200. A negative maxPiles ends as 0.
    return std::max(SaturatingMultiply(maxPiles, static_cast<int32_t>(pileTemplate->slots.size())), 0);
}

void MoneyStackController::AddMoney(int32_t amount) {
    if (amount <= 0) return;
    _money = SaturatingAdd(_money, amount);
    const int32_t shown = std::min(_money, Capacity());
    // With a capacity of 200 and 195 bills shown for 195, adding 10 raises the amount to 205 and
    // lays 5 bills.
    for (int32_t bills = BillsCount(); bills < shown; ++bills) LayBill();
}

std::vector<MoneyView*> MoneyStackController::PopMoney(int32_t amount) {
    std::vector<MoneyView*> bills;
    if (amount <= 0) return bills;
    if (amount > _money) engine::Log::Error(this, "No more money to pop");
    _money -= std::min(amount, _money);
    const int32_t shown = std::min(_money, Capacity());
    // The result can be shorter than the amount asked for: at 250 with 200 shown, taking 60 leaves
    // 190 and returns 10 bills.
    for (int32_t count = BillsCount(); count > shown; --count) {
        MoneyView* bill = PopBill();
        if (!bill) break;
        bills.push_back(bill);
    }
    return bills;
}

void MoneyStackController::LayBill() {
    MoneyView* bill = _moneyViewPool->GetResource();
    if (!_currentStackPileView || _currentStackPileView->IsFull()) {
        MoneyStackPileView* pile = _moneyStackPileViewPool->GetResource();
        engine::Transform* pileTransform = pile->transform();
        pileTransform->SetParent(transform(), false);
        // The size is read before the new pile is added, so the first pile sits at height 0 and
        // the third at twice pileSpacing.
        pileTransform->SetLocalPosition(engine::Vector3{0.0f, pileSpacing * static_cast<float>(pileStack.size()), 0.0f});
        // A fresh copy of an inactive template comes switched off.
        pile->gameObject()->SetActive(true);
        _currentStackPileView = pile;
        pileStack.emplace_back(pile);
    }
    _currentStackPileView->AddMoney(bill);
    bill->gameObject()->SetActive(true);
}

MoneyView* MoneyStackController::PopBill() {
    if (!_currentStackPileView || _currentStackPileView->IsEmpty()) return nullptr;
    MoneyView* bill = _currentStackPileView->PopMoney();
    // Off the pile before the pile may go back to its pool, so the bill stays switched on.
    bill->transform()->SetParent(transform(), true);
    if (_currentStackPileView->IsEmpty()) {
        _moneyStackPileViewPool->Store(_currentStackPileView.Get());
        pileStack.pop_back();
        // The pile below was full when the removed one was started, so only the top pile can have
        // free spots.
        _currentStackPileView = pileStack.empty() ? nullptr : pileStack.back();
    }
    return bill;
}

int32_t MoneyStackController::BillsCount() const {
    int32_t count = 0;
    for (const auto& pile : pileStack)
        if (pile) count += pile->Count();
    return count;
}

}  // namespace game
