#pragma once
// A shelf: the products on it.
#include "game/Configuration/MarketShelfConfiguration.h"
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"
#include "game/SaveGame/MarketShelfData.h"

#include <cstdint>
#include <memory>

namespace game {

class MarketStateShelfViewModel final : public MarketStateUnlockableObjectViewModel {
public:
    MarketStateShelfViewModel(std::shared_ptr<MarketShelfData> model,
                              std::shared_ptr<const MarketShelfConfiguration> configuration);

    ObservableVariable<int32_t>& CurrentStock() { return _currentStock; }
    const MarketShelfConfiguration& Configuration() const { return *_configuration; }

    // No bound: one product is added when stocked and removed when a customer takes one.
    void AddStock(int32_t stock);
    void RemoveStock(int32_t stock);

private:
    ObservableVariable<int32_t> _currentStock;
    std::shared_ptr<MarketShelfData> _model;
    std::shared_ptr<const MarketShelfConfiguration> _configuration;
};

}  // namespace game
