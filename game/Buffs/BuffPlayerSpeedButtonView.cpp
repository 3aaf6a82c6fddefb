/*
 * Ties the shared offer button to the player's speed buff in the game state; all behaviour stays
 * in the base.
 */
#include "game/Buffs/BuffPlayerSpeedButtonView.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuffPlayerSpeedButtonView);

Buff& BuffPlayerSpeedButtonView::GetBuff() { return GameStateViewModel::BuffsViewModel().PlayerSpeedBuff(); }

}  // namespace game
