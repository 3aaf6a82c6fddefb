#pragma once
// What every unlockable object of a market has in its configuration: price, unlock chain, tutorial arrows and
// the drops paid when it unlocks.
#include "game/Configuration/MarketIdentity.h"

#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <vector>

namespace game {

class MarketUnlockableObjectConfiguration {
public:
    // On offer from the moment the market's record is made; otherwise when an object listing it unlocks.
    bool IsUnlockable = false;
    // At rank 1; a market record stores it times the market's rank.
    int32_t UnlockPrice = 0;
    // Objects of the same market that become unlockable when this one unlocks (may name NEXT_MARKET).
    std::vector<MarketIdentity> Unlocks;
    bool ShowArrowIndicatorOnUnlockableDuringFTUE = false;
    bool ShowArrowIndicatorOnUnlockedDuringFTUE = false;
    int32_t GemsDropAmount = 0;
    int32_t AdTicketsDropAmount = 0;

    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace game
