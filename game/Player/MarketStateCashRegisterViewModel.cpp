/*
 * Keeps the register's money in the save record and mirrors it into an observable. Adding and
 * removing share one order: saturating arithmetic on the record, then the observable, then a
 * queued save, so listeners run when the record already holds the new sum.
 */
#include "game/Player/MarketStateCashRegisterViewModel.h"

#include "game/SaveGame/SaveGameManager.h"
#include "game/Utils/SaturatingMath.h"

#include <utility>

namespace game {

// _currentMoney is declared before _model, so it reads the record before the move.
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

void MarketStateCashRegisterViewModel::RemoveMoney(int32_t amount) {
    _model->CurrentMoney = SaturatingSubtract(_model->CurrentMoney, amount);
    _currentMoney.SetValue(_model->CurrentMoney);
    SaveGameManager::Instance()->QueueSave();
}

}  // namespace game
