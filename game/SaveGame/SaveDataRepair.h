#pragma once
// Brings a loaded tree into line with the current configuration: adds missing markets, cosmetic records and
// objects, drops objects no longer configured, lowers amounts still owed that exceed today's prices, and
// re-derives each next-market node. Everything the player earned stays. A saved current market that is not
// configured falls back to FruitOasis; records of markets no longer configured stay as they are.
//
// Every value the game reads is also brought into range, each with one warning naming it: currencies, register
// balances and shelf stocks below 0 become 0, tiers are held to their upgrade tables and ranks to 1..the last
// rank, a locked shelf or register holds nothing, a current market that is not bought gives way to the furthest
// one bought, an income time more than one period ahead of the clock waits one period from now.
//
// Records agree with their keys and with themselves: every object's identity is the key it is stored under, a
// bought object is not also for sale, a market unlocked by default is recorded bought and revealed, and so is
// the current market once bought.
// A repaired tree needs no more repair.
#include "game/SaveGame/SaveData.h"

namespace game {

class SaveDataRepair {
public:
    static void CheckAndUpdateDataIntegrity(SaveData& saveData);
};

}  // namespace game
