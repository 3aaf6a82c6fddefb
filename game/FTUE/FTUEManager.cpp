/*
 * Runs the tutorial steps by switching objects on and off to match the flags kept in
 * GameStateViewModel. Start shows the joystick step or, once that is done, lets
 * ShowStepAfterJoystick choose between the upgrades step, the markets step and no overlay.
 * Starting a button step records it, aims the touch filter at its hole and shows the overlay;
 * finishing it records the end and hides the overlay. The upgrades step also starts when the
 * FTUEFinished event is raised.
 */
#include "game/FTUE/FTUEManager.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FTUEManager);

void FTUEManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("passThroughTarget", passThroughTarget);
    v.Field("buttonUpgrade", buttonUpgrade);
    v.Field("buttonUpgradeArrow", buttonUpgradeArrow);
    v.Field("joystickPointerFTUE", joystickPointerFTUE);
    v.Field("visualHoleJoystick", visualHoleJoystick);
    v.Field("visualHoleButtonUpgrade", visualHoleButtonUpgrade);
    v.Field("visualHoleHand", visualHoleHand);
    v.Field("btnMarkets", btnMarkets);
    v.Field("btnMarketsArrow", btnMarketsArrow);
    v.Field("btnMarketsVisualHole", btnMarketsVisualHole);
    v.Field("btnMarketsVisualHoleArrow", btnMarketsVisualHoleArrow);
    v.Field("FTUEMarketsPanel", FTUEMarketsPanel);
    v.Field("FTUEMarketsIcon", FTUEMarketsIcon);
}

// An unset handle is skipped, which lets a scene leave out objects that a step would switch.
void FTUEManager::Show(const engine::Handle<engine::GameObject>& target, bool shown) {
    if (engine::GameObject* go = target.Get()) go->SetActive(shown);
}

void FTUEManager::SetPassThrough(const engine::Handle<engine::MaskHole>& hole) {
    passThroughTarget->SetTarget(hole.Get());
}

void FTUEManager::Awake() {
    RegisterInstance(this);
    Show(visualHoleJoystick, false);
    Show(visualHoleButtonUpgrade, false);
    Show(visualHoleHand, false);
    Show(joystickPointerFTUE, false);
    Show(btnMarketsArrow, false);
    Show(btnMarketsVisualHole, false);
    Show(buttonUpgradeArrow, false);
    Show(buttonUpgrade, false);
    Show(FTUEMarketsPanel, false);
    // The event outlives the scene.
    GameStateViewModel::FTUEFinished().Subscribe(this, &FTUEManager::GameStateViewModel_FTUEFinished);
}

void FTUEManager::OnDestroy() {
    GameStateViewModel::FTUEFinished().Unsubscribe(this, &FTUEManager::GameStateViewModel_FTUEFinished);
    // Covers a scene left while the markets step was still waiting for its click.
    if (auto* button = btnMarkets.Get()) button->onClick.RemoveListener(this, &FTUEManager::OnButtonMarketsClicked);
}

void FTUEManager::Start() {
    if (GameStateViewModel::JoystickFTUEDone()) {
        ShowStepAfterJoystick();
        return;
    }
    // Nothing here switches the overlay on: the joystick step relies on the manager's object being
    // active already.
    Show(joystickPointerFTUE, true);
    Show(btnMarketsArrow, false);
    Show(btnMarkets, false);
    Show(buttonUpgradeArrow, false);
    Show(buttonUpgrade, false);
    Show(visualHoleJoystick, true);
    Show(visualHoleButtonUpgrade, false);
    Show(btnMarketsVisualHole, false);
    Show(visualHoleHand, true);
    SetPassThrough(visualHoleJoystick);
}

void FTUEManager::ShowStepAfterJoystick() {
    // The upgrades step is asked about first, so it wins if both steps are flagged running.
    if (GameStateViewModel::UpgradeScreenFTUEInProgress()) {
        StartUpgradeFTUE();
    } else if (GameStateViewModel::MarketsFTUEInProgress()) {
        Show(joystickPointerFTUE, false);
        Show(buttonUpgradeArrow, false);
        // The step shows the market that follows the current one; with none configured
        // StartMarketsFTUE gets null and hides the overlay.
        StartMarketsFTUE(GameStateViewModel::CurrentMarket().Value()->Configuration().NextMarket.get());
    } else {
        ShowOverlay(false);
        Show(joystickPointerFTUE, false);
        Show(buttonUpgradeArrow, false);
        // Each button shows only if its own step is done: with upgrades done and markets not, the
        // bar has the upgrades button alone.
        Show(buttonUpgrade, GameStateViewModel::UpgradeScreenFTUEDone());
        Show(btnMarketsArrow, false);
        Show(btnMarkets, GameStateViewModel::MarketsFTUEDone());
    }
}

void FTUEManager::FinishJoystickFTUE() {
    GameStateViewModel::FinishJoystickFTUE();
    // The order matters: ShowStepAfterJoystick may switch the overlay on for a running step, and
    // hiding it after that call would hide the step.
    ShowOverlay(false);
    Show(joystickPointerFTUE, false);
    Show(visualHoleJoystick, false);
    Show(visualHoleHand, false);
    // The joystick step hid the menu bar's buttons; a game past the main tutorial has earned them, or is in the
    // middle of a later step.
    ShowStepAfterJoystick();
}

void FTUEManager::StartUpgradeFTUE() {
    // A done step does not run again; still flagged running beside its end, it is ended now.
    if (GameStateViewModel::UpgradeScreenFTUEDone()) {
        FinishUpgradeFTUE();
        return;
    }
    // The step holds the mascot until the upgrades screen is opened; a scene without the button to open it
    // would hold it for good.
    if (!buttonUpgrade.Get()) {
        engine::Log::Info(this, "No upgrades button in this scene: the upgrades tutorial step is not started");
        return;
    }
    GameStateViewModel::StartUpgradeFTUE();
    SetPassThrough(visualHoleButtonUpgrade);
    Show(buttonUpgradeArrow, true);
    ShowOverlay(true);
    Show(buttonUpgrade, true);
    Show(visualHoleJoystick, false);
    Show(visualHoleButtonUpgrade, true);
    Show(visualHoleHand, false);
}

// Done and not running returns at once; done and still running goes on and ends the step. Not done
// goes on even if the step was never started, so the end is then recorded without the overlay
// having been shown.
void FTUEManager::FinishUpgradeFTUE() {
    // Once done the screen ends nothing, unless the step is still flagged running beside its end.
    if (GameStateViewModel::UpgradeScreenFTUEDone() && !GameStateViewModel::UpgradeScreenFTUEInProgress()) return;
    GameStateViewModel::FinishUpgradeFTUE();
    ShowOverlay(false);
    Show(buttonUpgradeArrow, false);
    Show(visualHoleJoystick, false);
    Show(visualHoleButtonUpgrade, false);
    Show(visualHoleHand, false);
    Show(buttonUpgrade, true);
}

void FTUEManager::StartMarketsFTUE(const MarketConfigurationData* newMarket) {
    if (!newMarket) {
        // The overlay would trap every touch with nothing to point at; the player keeps playing instead.
        engine::Log::Error("The markets tutorial step has no market to show: no next market is configured");
        ShowOverlay(false);
        return;
    }
    GameStateViewModel::StartMarketsFTUE();
    // The first click ends the step: OnButtonMarketsClicked removes this listener before
    // finishing, so later clicks do not come back here.
    if (auto* button = btnMarkets.Get()) button->onClick.AddListener(this, &FTUEManager::OnButtonMarketsClicked);
    SetPassThrough(btnMarketsVisualHole);
    ShowOverlay(true);
    Show(btnMarkets, true);
    Show(btnMarketsArrow, true);
    Show(btnMarketsVisualHole, true);
    Show(btnMarketsVisualHoleArrow, true);
    Show(FTUEMarketsPanel, true);
    if (auto* icon = FTUEMarketsIcon.Get()) icon->sprite = engine::Sprite::Load(newMarket->MarketIcon);
}

void FTUEManager::OnButtonMarketsClicked() {
    if (auto* button = btnMarkets.Get()) button->onClick.RemoveListener(this, &FTUEManager::OnButtonMarketsClicked);
    FinishMarketsFTUE();
}

void FTUEManager::FinishMarketsFTUE() {
    // A step started again for a later market can find the done flag set by an earlier one, so
    // done alone must not return here: done and running goes on, done and not running returns.
    if (GameStateViewModel::MarketsFTUEDone() && !GameStateViewModel::MarketsFTUEInProgress()) return;
    GameStateViewModel::FinishMarketsFTUE();
    Show(btnMarkets, true);
    Show(btnMarketsArrow, false);
    Show(btnMarketsVisualHole, false);
    Show(btnMarketsVisualHoleArrow, false);
    Show(FTUEMarketsPanel, false);
    ShowOverlay(false);
}

void FTUEManager::GameStateViewModel_FTUEFinished() {
    // Goes through Instance() rather than this, so the step starts on the manager registered last,
    // and not at all when none is registered.
    if (FTUEManager* current = Instance()) current->StartUpgradeFTUE();
}

}  // namespace game
