/*
 * Gives shelves the shared unlockable-object settings under a type of their own, adding no fields.
 */
#pragma once
#include "game/Configuration/MarketUnlockableObjectConfiguration.h"

namespace game {

class MarketShelfConfiguration : public MarketUnlockableObjectConfiguration {};

}  // namespace game
