/*
 * Keeps a shelf's stock in its save record and in an observable. A change goes to the record
 * first, the observable then takes the record's result, and a save is queued.
 */
#include "game/GameState/MarketStateShelfViewModel.h"

#include "game/SaveGame/SaveGameManager.h"
#include "game/Utils/SaturatingMath.h"

#include <utility>

namespace game {

// The base and _currentStock read model before _model takes it over, so _model must stay declared
// after _currentStock.
MarketStateShelfViewModel::MarketStateShelfViewModel(std::shared_ptr<MarketShelfData> model,
                                                     std::shared_ptr<const MarketShelfConfiguration> configuration)
    : MarketStateUnlockableObjectViewModel(model, configuration),
      _currentStock(model->CurrentStock),
      _model(std::move(model)),
      _configuration(std::move(configuration)) {}

void MarketStateShelfViewModel::AddStock(int32_t stock) {
    _model->CurrentStock = SaturatingAdd(_model->CurrentStock, stock);
    _currentStock.SetValue(_model->CurrentStock);
    SaveGameManager::Instance()->QueueSave();
}

void MarketStateShelfViewModel::RemoveStock(int32_t stock) {
    _model->CurrentStock = SaturatingSubtract(_model->CurrentStock, stock);
    _currentStock.SetValue(_model->CurrentStock);
    SaveGameManager::Instance()->QueueSave();
}

}  // namespace game
