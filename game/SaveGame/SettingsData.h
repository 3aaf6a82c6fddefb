#pragma once

namespace game {

struct SettingsData {
    bool VibrationEnabled = false;
    bool SoundEffectsEnabled = false;
    bool MusicEnabled = false;
    // The privacy-consent panel has been shown once.
    bool PrivacyPolicyShown = false;
    bool PrivacyPolicyAccepted = false;
};

}  // namespace game
