#pragma once
// Whoever staffs the register in tests: the mascot and the cashier stand in for it in the game.
#include "game/Interfaces/ICashier.h"

#include "engine/core/Component.h"

namespace game {

class TestCashier final : public engine::Component, public ICashier {};

}  // namespace game
