#pragma once
// The offer button of the buff that lets more customers in.
#include "game/Buffs/BuffAdButtonView.h"

namespace game {

class BuffExtraCustomersButtonView final : public BuffAdButtonView {
protected:
    Buff& GetBuff() override;
};

}  // namespace game
