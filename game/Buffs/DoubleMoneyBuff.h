#pragma once
#include "game/Buffs/Buff.h"

namespace game {

// Every sale price doubled before it is rounded up.
class DoubleMoneyBuff final : public Buff {
public:
    DoubleMoneyBuff() : Buff("DoubleMoneyBuff") {}
};

}  // namespace game
