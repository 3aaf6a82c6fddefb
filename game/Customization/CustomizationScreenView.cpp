/*
 * Registers the shop popup, whose behaviour comes from PopupScreenView.
 */
#include "game/Customization/CustomizationScreenView.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CustomizationScreenView);

}  // namespace game
