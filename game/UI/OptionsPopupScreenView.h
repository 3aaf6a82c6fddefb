#pragma once
// The options screen: music, sound-effect and vibration switches over the saved settings, the player's id on
// the game-services platform, a button that asks the platform to delete the analytics data collected about the
// player and withdraws the consent, and the privacy-policy link. A button of the market interface opens it.
#include "game/UI/OpenLink.h"
#include "game/UI/PopupScreenView.h"
#include "game/UI/ToggleButtonView.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class OptionsPopupScreenView final : public PopupScreenView {
public:
    static constexpr const char* DataDeletionSucceededLog = "The deletion of the collected analytics data was requested";
    static constexpr const char* DataDeletionFailedLog = "The deletion of the collected analytics data failed: {0}: {1}";

    engine::Handle<ToggleButtonView> _musicToggleButton;
    engine::Handle<ToggleButtonView> _soundToggleButton;
    engine::Handle<ToggleButtonView> _vibrationToggleButton;
    engine::Handle<engine::Button> btnDeleteAnalyticsData;
    engine::Handle<engine::Text> txtPlayerId;
    // Pointed at the consent panel's privacy-policy page (its host setting included) when the screen is created.
    engine::Handle<OpenLink> privacyPolicyLink;

    void VisitFields(engine::FieldVisitor& v) override;

    void OnMusicClicked();
    void OnSoundClicked();
    void OnVibrationClicked();
    // The deletion's answer is only logged; collection stops at once and the consent is withdrawn for the
    // next launches.
    void OnDeleteAnalyticsDataClicked();

protected:
    void Awake() override;
    // Runs at the first show: the screen starts inactive.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
