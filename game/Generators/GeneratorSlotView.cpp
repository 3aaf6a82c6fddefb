/*
 * Registers the slot component; it adds no behaviour or data.
 */
#include "game/Generators/GeneratorSlotView.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GeneratorSlotView);

}  // namespace game
