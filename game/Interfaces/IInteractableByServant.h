#pragma once
// An object a servant works with (shelves, generators, bins).
#include "game/Interfaces/IInteractable.h"

namespace game {

class IInteractableByServant : public virtual IInteractable {};

}  // namespace game
