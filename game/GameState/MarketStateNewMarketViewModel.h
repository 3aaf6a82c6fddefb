#pragma once
// The node that buys the next market. Its configuration holds only the next market's price.
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"

#include <memory>

namespace game {

class MarketStateNewMarketViewModel final : public MarketStateUnlockableObjectViewModel {
public:
    MarketStateNewMarketViewModel(std::shared_ptr<UnlockableObjectData> model,
                                  std::shared_ptr<const MarketUnlockableObjectConfiguration> configuration)
        : MarketStateUnlockableObjectViewModel(std::move(model), std::move(configuration)) {}
};

}  // namespace game
