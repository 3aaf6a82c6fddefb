#pragma once
#include "game/GameState/Buff.h"

namespace game {

// The assistants' speed factor is 1.3 instead of 1.0.
class AssistantsSpeedBuff final : public Buff {
public:
    AssistantsSpeedBuff() : Buff("AssistantsSpeedBuff") {}
};

}  // namespace game
