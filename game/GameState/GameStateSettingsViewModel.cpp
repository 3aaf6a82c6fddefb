/*
 * Keeps the player's switches and privacy policy answers in the save record and mirrors them in
 * observables. Each operation writes one flag to the record, refreshes the observables from it and
 * queues a save.
 */
#include "game/GameState/GameStateSettingsViewModel.h"

#include "game/SaveGame/SaveGameManager.h"

#include <utility>

namespace game {

// The flags must be initialised before _model, because data is moved away there.
GameStateSettingsViewModel::GameStateSettingsViewModel(std::shared_ptr<SettingsData> data)
    : VibrationEnabled(data->VibrationEnabled),
      SoundEffectsEnabled(data->SoundEffectsEnabled),
      MusicEnabled(data->MusicEnabled),
      PrivacyPolicyShown(data->PrivacyPolicyShown),
      PrivacyPolicyAccepted(data->PrivacyPolicyAccepted),
      _model(std::move(data)) {}

// The switches queue the save before the refresh, the consent operations after it.

void GameStateSettingsViewModel::SetVibration(bool value) {
    _model->VibrationEnabled = value;
    SaveGameManager::Instance()->QueueSave();
    UpdateViewModel();
}

// Despite the name, this takes on or off, not a level; the same holds for the music.
void GameStateSettingsViewModel::SetSFXVolume(bool value) {
    _model->SoundEffectsEnabled = value;
    SaveGameManager::Instance()->QueueSave();
    UpdateViewModel();
}

void GameStateSettingsViewModel::SetMusicVolume(bool value) {
    _model->MusicEnabled = value;
    SaveGameManager::Instance()->QueueSave();
    UpdateViewModel();
}

void GameStateSettingsViewModel::ShowPrivacyPolicy() {
    _model->PrivacyPolicyShown = true;
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

void GameStateSettingsViewModel::AcceptPrivacyPolicy() {
    _model->PrivacyPolicyAccepted = true;
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

// Only the acceptance is withdrawn; the policy still counts as shown.
void GameStateSettingsViewModel::RejectPrivacyPolicy() {
    _model->PrivacyPolicyAccepted = false;
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

// Copies all five flags whichever one changed, so the record must be written before this call.
void GameStateSettingsViewModel::UpdateViewModel() {
    VibrationEnabled.SetValue(_model->VibrationEnabled);
    SoundEffectsEnabled.SetValue(_model->SoundEffectsEnabled);
    MusicEnabled.SetValue(_model->MusicEnabled);
    PrivacyPolicyShown.SetValue(_model->PrivacyPolicyShown);
    PrivacyPolicyAccepted.SetValue(_model->PrivacyPolicyAccepted);
}

}  // namespace game
