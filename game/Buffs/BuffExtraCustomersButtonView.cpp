/*
 * Ties the shared offer button to the extra customers buff in the game state; all behaviour stays
 * in the base.
 */
#include "game/Buffs/BuffExtraCustomersButtonView.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuffExtraCustomersButtonView);

Buff& BuffExtraCustomersButtonView::GetBuff() { return GameStateViewModel::BuffsViewModel().ExtraCustomersBuff(); }

}  // namespace game
