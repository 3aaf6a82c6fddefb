#pragma once
// The pool of bill piles of one register.
#include "game/CashRegister/MoneyStackPileView.h"
#include "game/Utils/ComponentPool.h"

namespace game {

using MoneyStackPileViewPool = ComponentPool<MoneyStackPileView>;

}  // namespace game
