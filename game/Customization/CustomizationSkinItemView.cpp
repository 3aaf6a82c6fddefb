/*
 * Registers the skin kind of shop tile as a component.
 */
#include "game/Customization/CustomizationSkinItemView.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CustomizationSkinItemView);

}  // namespace game
