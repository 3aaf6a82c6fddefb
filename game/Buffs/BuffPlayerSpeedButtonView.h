#pragma once
// The offer button of the buff that speeds the mascot up.
#include "game/Buffs/BuffAdButtonView.h"

namespace game {

class BuffPlayerSpeedButtonView final : public BuffAdButtonView {
protected:
    Buff& GetBuff() override;
};

}  // namespace game
