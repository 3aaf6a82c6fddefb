/*
 * Rotates the buff offers in an endless routine owned by this component. Start clears old offers
 * at once, then begins the routine or, while the tutorial runs, leaves that to the tutorial's end
 * event.
 */
#include "game/Buffs/BuffManager.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/base/Log.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

#include <exception>

namespace game {

ENGINE_REGISTER_COMPONENT(BuffManager);

void BuffManager::Awake() { RegisterInstance(this); }

void BuffManager::Start() {
    GameStateViewModel::BuffsViewModel().HideNonActiveBuffs();
    if (!GameStateViewModel::FTUEInProgress()) {
        StartOffering();
        return;
    }
    _ftueFinished = GameStateViewModel::FTUEFinished().Subscribe([this] { StartOffering(); });
}

void BuffManager::OnDestroy() { _ftueFinished.Reset(); }

void BuffManager::StartOffering() { engine::StartRoutine(this, ShowAndHideBuffs()); }

engine::Task<void> BuffManager::ShowAndHideBuffs() {
    while (true) {
        // The wait stands outside the try: a failed round is logged and the next one still comes
        // 20 seconds later, instead of the loop ending or spinning.
        try {
            auto& buffs = GameStateViewModel::BuffsViewModel();
            buffs.HideNonActiveBuffs();
            buffs.ShowRandomBuff();
        } catch (const std::exception& error) {
            engine::Log::Error("Error in ShowAndHideBuffs: {0}", error.what());
        }
        co_await engine::Delay(OfferIntervalSeconds);
    }
}

}  // namespace game
