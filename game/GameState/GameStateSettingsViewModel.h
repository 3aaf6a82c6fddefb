#pragma once
// The player's settings: vibration, sound effects and music switches, and the privacy-consent flags.
#include "game/SaveGame/SettingsData.h"
#include "game/Utils/ObservableVariable.h"

#include <memory>

namespace game {

class GameStateSettingsViewModel {
public:
    explicit GameStateSettingsViewModel(std::shared_ptr<SettingsData> data);

    ObservableVariable<bool> VibrationEnabled;
    ObservableVariable<bool> SoundEffectsEnabled;
    ObservableVariable<bool> MusicEnabled;
    // The consent panel has been shown once.
    ObservableVariable<bool> PrivacyPolicyShown;
    // The player consented to data collection.
    ObservableVariable<bool> PrivacyPolicyAccepted;

    // On/off switches, despite the last two names.
    void SetVibration(bool value);
    void SetSFXVolume(bool value);
    void SetMusicVolume(bool value);
    void ShowPrivacyPolicy();
    void AcceptPrivacyPolicy();
    void RejectPrivacyPolicy();

private:
    void UpdateViewModel();

    std::shared_ptr<SettingsData> _model;
};

}  // namespace game
