/*
 * Registers a popup whose behaviour comes entirely from PopupScreenView.
 */
#include "game/UI/MovingToMarketScreenView.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MovingToMarketScreenView);

}  // namespace game
