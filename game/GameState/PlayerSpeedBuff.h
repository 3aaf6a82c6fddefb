#pragma once
#include "game/GameState/Buff.h"

namespace game {

// The mascot's base speed factor is 1.5 instead of 1.0.
class PlayerSpeedBuff final : public Buff {
public:
    PlayerSpeedBuff() : Buff("PlayerSpeedBuff") {}
};

}  // namespace game
