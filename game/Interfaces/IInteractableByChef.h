#pragma once
// An object a chef works with (generators, their trays, bins).
#include "game/Interfaces/IInteractable.h"

namespace game {

class IInteractableByChef : public virtual IInteractable {};

}  // namespace game
