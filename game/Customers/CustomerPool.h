#pragma once
// The customers of one spawner, copied from its templates as the floor needs more of them.
#include "game/Customers/CustomerController.h"
#include "game/Utils/ComponentPool.h"

namespace game {

using CustomerPool = ComponentPool<CustomerController>;

}  // namespace game
