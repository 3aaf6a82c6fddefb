#pragma once
// Brings a loaded tree into line with the current configuration: adds missing markets, cosmetic records and
// objects, drops objects no longer configured, lowers amounts still owed that exceed today's prices, and
// re-derives each next-market node. Everything the player earned stays. A saved current market that is not
// configured falls back to FruitOasis; records of markets no longer configured stay as they are.
#include "game/SaveGame/SaveData.h"

namespace game {

class SaveDataRepair {
public:
    static void CheckAndUpdateDataIntegrity(SaveData& saveData);
};

}  // namespace game
