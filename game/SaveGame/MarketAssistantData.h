#pragma once
#include "game/SaveGame/UnlockableObjectData.h"

namespace game {

struct MarketAssistantData : UnlockableObjectData {
    int32_t CurrentTier = 0;
    // The upgrade badge is shown.
    bool IsNotificationActive = false;
};

}  // namespace game
