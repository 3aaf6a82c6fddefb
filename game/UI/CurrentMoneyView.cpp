/*
 * Connects the money balance to the shared text view. Start subscribes and draws the current
 * value; after that the callback passes on just the new value, ignoring the old.
 */
#include "game/UI/CurrentMoneyView.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CurrentMoneyView);

void CurrentMoneyView::Start() {
    auto& money = GameStateViewModel::GameStatePlayerViewModel().CurrentMoney();
    Follow(CurrencyType::Money, money, [this](const int32_t& oldValue, const int32_t& newValue) { OnCurrentMoneyChanged(oldValue, newValue); });
    Show(money.Value());
}

void CurrentMoneyView::OnCurrentMoneyChanged(const int32_t&, const int32_t& newValue) { Show(newValue); }

}  // namespace game
