#pragma once
// The tutorial's overlay in a market scene: a dark layer over the interface with a see-through hole over the
// one control the player is to use, an arrow or a hand pointing at it, and touches let through only inside that
// hole. It shows the joystick step, the upgrades-button step and the markets-button step, restores the running
// one from the saved flags on the scene's first frame, and ends each when the player does what it asks.
// The manager's own object is the overlay: it must be active when the scene loads.
//
// The menu bar's two buttons (buttonUpgrade, btnMarkets) may be left unset until the bar exists: the steps then
// show their overlay and holes and skip the button.
#include "game/Configuration/MarketConfigurationData.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/TouchFilter.h"

namespace game {

class FTUEManager final : public engine::Component,
                          public engine::Singleton<FTUEManager, engine::SingletonPolicy::LatestWins> {
public:
    engine::Handle<engine::TouchFilter> passThroughTarget;
    engine::Handle<engine::Button> buttonUpgrade;
    engine::Handle<engine::GameObject> buttonUpgradeArrow;
    engine::Handle<engine::GameObject> joystickPointerFTUE;
    engine::Handle<engine::MaskHole> visualHoleJoystick;
    engine::Handle<engine::MaskHole> visualHoleButtonUpgrade;
    engine::Handle<engine::MaskHole> visualHoleHand;
    engine::Handle<engine::Button> btnMarkets;
    engine::Handle<engine::GameObject> btnMarketsArrow;
    engine::Handle<engine::MaskHole> btnMarketsVisualHole;
    engine::Handle<engine::MaskHole> btnMarketsVisualHoleArrow;
    engine::Handle<engine::GameObject> FTUEMarketsPanel;
    engine::Handle<engine::Image> FTUEMarketsIcon;

    void VisitFields(engine::FieldVisitor& v) override;

    // The mascot's first move; then the overlay shows what the saved flags ask for after it, as a scene start
    // does (the menu bar's buttons the game has earned, or the running button step).
    void FinishJoystickFTUE();
    // Starts (or resumes) the upgrades-button step. A done step is not started again: a running flag left
    // beside its end is cleared instead, so nothing waits on a step that cannot end.
    void StartUpgradeFTUE();
    // The upgrades screen was shown; only the first time ends the step (or a done step still flagged running).
    void FinishUpgradeFTUE();
    // Starts (or resumes) the markets-button step for the market just bought; its icon shows on the panel.
    // No market (the current one has no next market configured) is logged as an error and starts nothing.
    // Each market bought starts the step again, also after an earlier one was done (unlike the upgrades step).
    void StartMarketsFTUE(const MarketConfigurationData* newMarket);
    void FinishMarketsFTUE();

    void GameStateViewModel_FTUEFinished();
    void OnButtonMarketsClicked();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Show(const engine::Handle<engine::GameObject>& target, bool shown);
    template <class T>
    static void Show(const engine::Handle<T>& target, bool shown) {
        if (T* component = target.Get()) component->gameObject()->SetActive(shown);
    }
    void ShowOverlay(bool shown) { gameObject()->SetActive(shown); }
    // The restore of the saved flags once the joystick step is over: the running button step, or no overlay
    // and the menu bar's buttons of the steps done.
    void ShowStepAfterJoystick();
    void SetPassThrough(const engine::Handle<engine::MaskHole>& hole);
};

}  // namespace game
