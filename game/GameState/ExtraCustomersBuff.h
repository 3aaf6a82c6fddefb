#pragma once
#include "game/GameState/Buff.h"

namespace game {

// Each new spawning run allows 5 more customers.
class ExtraCustomersBuff final : public Buff {
public:
    ExtraCustomersBuff() : Buff("ExtraCustomersBuff") {}
};

}  // namespace game
