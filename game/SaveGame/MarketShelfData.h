/*
 * Adds a shelf's stock count to the common unlockable record.
 */
#pragma once
#include "game/SaveGame/UnlockableObjectData.h"

namespace game {

struct MarketShelfData : UnlockableObjectData {
    int32_t CurrentStock = 0;
};

}  // namespace game
