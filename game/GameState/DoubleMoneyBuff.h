#pragma once
#include "game/GameState/Buff.h"

namespace game {

// Every sale price doubled before it is rounded up.
class DoubleMoneyBuff final : public Buff {
public:
    DoubleMoneyBuff() : Buff("DoubleMoneyBuff") {}
};

}  // namespace game
