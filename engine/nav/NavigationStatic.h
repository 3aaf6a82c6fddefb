#pragma once
// Marks an object whose solid colliders (its own and its children's) are cut out of the navigation mesh when the
// scene's mesh is baked: walls, counters, fixed furniture.
#include "engine/core/Component.h"

namespace engine {

class NavigationStatic final : public Component {};

}  // namespace engine
