/*
 * Ties the three switches to the settings view model, and the deletion button to the game
 * services. A click travels from the toggle's Clicked event to a handler here, which writes the
 * opposite of the saved value and then reads the setting back to draw the switch, so the setting
 * and not the widget holds the state. Awake makes the four subscriptions, Start fills in the first
 * values, and OnDestroy removes what Awake added.
 */
#include "game/UI/OptionsPopupScreenView.h"

#include "game/FTUE/PrivacyPolicyInitialPanel.h"
#include "game/GameState/GameStateViewModel.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/services/GameServices.h"

#include <optional>

namespace game {

ENGINE_REGISTER_COMPONENT(OptionsPopupScreenView);

namespace {

engine::GameServices& Services() { return engine::Engine::Current().System<engine::GameServices>(); }
GameStateSettingsViewModel& Settings() { return GameStateViewModel::SettingsViewModel(); }

// Called by the platform on a later frame: it must not reach the screen, which may be gone by then.
void LogDataDeletionAnswer(const std::optional<engine::GameServicesError>& error) {
    // An empty optional is the success answer; the error is read only when there is one.
    if (error) {
        engine::Log::Error(OptionsPopupScreenView::DataDeletionFailedLog, engine::Name(error->kind), error->message);
    } else {
        engine::Log::Info(OptionsPopupScreenView::DataDeletionSucceededLog);
    }
}

}  // namespace

void OptionsPopupScreenView::VisitFields(engine::FieldVisitor& v) {
    PopupScreenView::VisitFields(v);
    v.Field("_musicToggleButton", _musicToggleButton);
    v.Field("_soundToggleButton", _soundToggleButton);
    v.Field("_vibrationToggleButton", _vibrationToggleButton);
    v.Field("btnDeleteAnalyticsData", btnDeleteAnalyticsData);
    v.Field("txtPlayerId", txtPlayerId);
    v.Field("privacyPolicyLink", privacyPolicyLink);
}

void OptionsPopupScreenView::Awake() {
    PopupScreenView::Awake();
    _musicToggleButton->Clicked.Subscribe(this, &OptionsPopupScreenView::OnMusicClicked);
    _soundToggleButton->Clicked.Subscribe(this, &OptionsPopupScreenView::OnSoundClicked);
    _vibrationToggleButton->Clicked.Subscribe(this, &OptionsPopupScreenView::OnVibrationClicked);
    btnDeleteAnalyticsData->onClick.AddListener(this, &OptionsPopupScreenView::OnDeleteAnalyticsDataClicked);
    // The consent panel supplies the address, so both places lead to the same page. The link may
    // be absent, unlike the buttons above, which are used without a test.
    if (auto* link = privacyPolicyLink.Get()) link->url = PrivacyPolicyInitialPanel::PrivacyPolicyUrl();
}

void OptionsPopupScreenView::Start() {
    // The switches show nothing of the saved settings until this point; afterwards each handler
    // redraws its own switch.
    _musicToggleButton->SetValue(Settings().MusicEnabled.Value());
    _soundToggleButton->SetValue(Settings().SoundEffectsEnabled.Value());
    _vibrationToggleButton->SetValue(Settings().VibrationEnabled.Value());
    engine::GameServices& services = Services();
    // The id is asked for only while signed in; otherwise the label is emptied, which also clears
    // a placeholder text.
    txtPlayerId->text = services.IsSignedIn() ? services.PlayerId() : "";
}

void OptionsPopupScreenView::OnDestroy() {
    PopupScreenView::OnDestroy();
    // A toggle or the button may already be gone when the scene is torn down, so each handle is
    // tested before its listener is removed. A listener added in Awake needs its counterpart here.
    if (auto* toggle = _musicToggleButton.Get())
        toggle->Clicked.Unsubscribe(this, &OptionsPopupScreenView::OnMusicClicked);
    if (auto* toggle = _soundToggleButton.Get())
        toggle->Clicked.Unsubscribe(this, &OptionsPopupScreenView::OnSoundClicked);
    if (auto* toggle = _vibrationToggleButton.Get())
        toggle->Clicked.Unsubscribe(this, &OptionsPopupScreenView::OnVibrationClicked);
    if (auto* button = btnDeleteAnalyticsData.Get())
        button->onClick.RemoveListener(this, &OptionsPopupScreenView::OnDeleteAnalyticsDataClicked);
}

void OptionsPopupScreenView::OnMusicClicked() {
    // Despite its name, the setter is handed the negated on/off flag: with music on, MusicEnabled
    // is true and false is passed. The next line shows what the setting then reads, not the value
    // that was asked for.
    Settings().SetMusicVolume(!Settings().MusicEnabled.Value());
    _musicToggleButton->SetValue(Settings().MusicEnabled.Value());
}

void OptionsPopupScreenView::OnSoundClicked() {
    Settings().SetSFXVolume(!Settings().SoundEffectsEnabled.Value());
    _soundToggleButton->SetValue(Settings().SoundEffectsEnabled.Value());
}

void OptionsPopupScreenView::OnVibrationClicked() {
    Settings().SetVibration(!Settings().VibrationEnabled.Value());
    _vibrationToggleButton->SetValue(Settings().VibrationEnabled.Value());
}

void OptionsPopupScreenView::OnDeleteAnalyticsDataClicked() {
    // The callback is a free function and holds no pointer to this screen, so the screen may be
    // destroyed before the answer arrives. The consent is withdrawn without waiting for that
    // answer, hence also when the deletion fails.
    Services().RequestDataDeletion(LogDataDeletionAnswer);
    Settings().RejectPrivacyPolicy();
}

}  // namespace game
