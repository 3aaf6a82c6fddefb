/*
 * Ties the shared offer button to the double money buff in the game state; all behaviour stays in
 * the base.
 */
#include "game/Buffs/BuffDoubleMoneyButtonView.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuffDoubleMoneyButtonView);

Buff& BuffDoubleMoneyButtonView::GetBuff() { return GameStateViewModel::BuffsViewModel().DoubleMoneyBuff(); }

}  // namespace game
