/*
 * Keeps bills on fixed spots, last in, first out. The number of bills held is also the index of
 * the next free spot, so removing the last bill frees its spot.
 */
#include "game/CashRegister/MoneyStackPileView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/base/Log.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MoneyStackPileView);

void MoneyStackPileView::AddMoney(MoneyView* moneyView) {
    if (Count() >= _maxSlots) {
        engine::Log::Error(this, "No more slots available");
        return;
    }
    engine::Transform* slot = &*slots[_moneyViews.size()];
    engine::Transform* bill = moneyView->transform();
    bill->SetParent(slot, false);
    bill->SetLocalPosition(engine::Vector3{});
    // PopIn only tweens towards full size, so the growth needs this zero start.
    bill->SetLocalScale(engine::Vector3{});
    bill->SetRotation(slot->Rotation());
    moneyView->PopIn(PopInSeconds);
    _moneyViews.emplace_back(moneyView);
}

MoneyView* MoneyStackPileView::PopMoney() {
    if (_moneyViews.empty()) return nullptr;
    MoneyView* last = _moneyViews.back().Get();
    _moneyViews.pop_back();
    return last;
}

}  // namespace game
