/*
 * Ties the shared offer button to the assistants' speed buff in the game state; all behaviour
 * stays in the base.
 */
#include "game/Buffs/BuffAssistantsSpeedButtonView.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuffAssistantsSpeedButtonView);

Buff& BuffAssistantsSpeedButtonView::GetBuff() { return GameStateViewModel::BuffsViewModel().AssistantsSpeedBuff(); }

}  // namespace game
