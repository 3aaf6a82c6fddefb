#pragma once
#include "game/Configuration/MarketIdentity.h"

#include <cstdint>

namespace game {

// The saved state of an unlockable object; also the record of a market's next-market node.
struct UnlockableObjectData {
    // Equal to the object's key in its dictionary.
    game::MarketIdentity MarketIdentity = game::MarketIdentity::CASHREGISTER;
    bool IsUnlockable = false;
    // Money still to pay; the object unlocks when it reaches exactly 0.
    int32_t UnlockMoneyLeft = 0;
    bool IsUnlocked = false;
    // The one-time pointing arrow has been shown.
    bool ArrowIndicatorAlreadyShown = false;
};

}  // namespace game
