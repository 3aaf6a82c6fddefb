/*
 * Keeps the register's saved balance and its observable copy equal, writing the model first and
 * queueing a save after a change.
 */
#include "game/GameState/MarketStateCashRegisterViewModel.h"

#include "game/SaveGame/SaveGameManager.h"
#include "game/Utils/SaturatingMath.h"

#include <algorithm>
#include <utility>

namespace game {

MarketStateCashRegisterViewModel::MarketStateCashRegisterViewModel(
    std::shared_ptr<MarketCashRegisterData> model, std::shared_ptr<const CashRegisterConfiguration> configuration)
    : MarketStateUnlockableObjectViewModel(model, configuration),
      _currentMoney(model->CurrentMoney),
      _model(std::move(model)),
      _configuration(std::move(configuration)) {}

void MarketStateCashRegisterViewModel::AddMoney(int32_t amount) {
    _model->CurrentMoney = SaturatingAdd(_model->CurrentMoney, amount);
    _currentMoney.SetValue(_model->CurrentMoney);
    SaveGameManager::Instance()->QueueSave();
}

int32_t MarketStateCashRegisterViewModel::RemoveMoney(int32_t amount) {
    // With a balance of 30, asking for 50 removes 30. The inner max keeps the upper bound at 0 for
    // a negative balance, since std::clamp needs its bounds in order.
    const int32_t removed = std::clamp(amount, 0, std::max(_model->CurrentMoney, 0));
    if (removed == 0) return 0;
    _model->CurrentMoney -= removed;
    _currentMoney.SetValue(_model->CurrentMoney);
    SaveGameManager::Instance()->QueueSave();
    return removed;
}

}  // namespace game
