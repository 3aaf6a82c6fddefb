/*
 * Registers TestUnlockable with the engine, so that fixture scenes can hold it.
 */
#include "game/Shared/TestUnlockable.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TestUnlockable);

}  // namespace game
