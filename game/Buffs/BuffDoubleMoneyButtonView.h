#pragma once
// The offer button of the buff that doubles every sale price.
#include "game/Buffs/BuffAdButtonView.h"

namespace game {

class BuffDoubleMoneyButtonView final : public BuffAdButtonView {
protected:
    Buff& GetBuff() override;
};

}  // namespace game
