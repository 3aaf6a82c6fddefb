/*
 * Sets its own object's active state from the tutorial's progress in Start, then to active on the
 * finish event. The subscription runs from Awake to OnDestroy, so switching the object off does
 * not end it.
 */
#include "game/UI/AfterFTUEEnabler.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AfterFTUEEnabler);

void AfterFTUEEnabler::Awake() { GameStateViewModel::FTUEFinished().Subscribe(this, &AfterFTUEEnabler::OnFTUEFinished); }

void AfterFTUEEnabler::Start() { gameObject()->SetActive(!GameStateViewModel::FTUEInProgress()); }

void AfterFTUEEnabler::OnDestroy() {
    GameStateViewModel::FTUEFinished().Unsubscribe(this, &AfterFTUEEnabler::OnFTUEFinished);
}

void AfterFTUEEnabler::OnFTUEFinished() { gameObject()->SetActive(true); }

}  // namespace game
