#pragma once
// The offer button of the buff that speeds the assistants up.
#include "game/Buffs/BuffAdButtonView.h"

namespace game {

class BuffAssistantsSpeedButtonView final : public BuffAdButtonView {
protected:
    Buff& GetBuff() override;
};

}  // namespace game
