/*
 * Registers the marker component, which adds no fields or behaviour.
 */
#include "engine/nav/NavigationStatic.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavigationStatic);

}  // namespace engine
