#pragma once
#include "game/SaveGame/UnlockableObjectData.h"

namespace game {

struct MarketCashRegisterData : UnlockableObjectData {
    // Money waiting at the register: one bill on the pile per unit.
    int32_t CurrentMoney = 0;
};

}  // namespace game
