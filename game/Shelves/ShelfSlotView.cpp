/*
 * Registers ShelfSlotView as an engine component; the type adds no behaviour.
 */
#include "game/Shelves/ShelfSlotView.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ShelfSlotView);

}  // namespace game
