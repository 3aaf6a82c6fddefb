/*
 * Makes the menu's screens reachable through one registered instance and decides at start whether
 * the markets screen opens by itself.
 */
#include "game/UI/MenuManager.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MenuManager);

void MenuManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("marketsPopupScreenView", marketsPopupScreenView);
    v.Field("MovingToMarketScreenView", _movingToMarketScreenView);
    v.Field("PromotedMarketScreenView", _promotedMarketScreenView);
}

void MenuManager::Awake() { RegisterInstance(this); }

void MenuManager::Start() { RunStartSequence().Forget(); }

engine::Task<void> MenuManager::RunStartSequence() {
    MarketsPopupScreenView* screen = marketsPopupScreenView.Get();
    if (!screen) co_return;
    // Both conditions must be clear before the screen opens: an FTUE in progress hides it, and so
    // does a markets FTUE not yet done.
    if (GameStateViewModel::FTUEInProgress() || !GameStateViewModel::MarketsFTUEDone()) {
        screen->Hide();
        co_return;
    }
    co_await screen->ShowAsync();
}

}  // namespace game
