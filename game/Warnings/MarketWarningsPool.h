#pragma once
// The warning icons not in use, copied from the controller's template as needed.
#include "game/Warnings/MarketWarning.h"
#include "game/Utils/ComponentPool.h"

namespace game {

class MarketWarningsPool final : public ComponentPool<MarketWarning> {
public:
    using ComponentPool<MarketWarning>::ComponentPool;
};

}  // namespace game
