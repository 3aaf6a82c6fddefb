/*
 * Registers the hat kind of shop tile as a component.
 */
#include "game/Customization/CustomizationHatItemView.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CustomizationHatItemView);

}  // namespace game
