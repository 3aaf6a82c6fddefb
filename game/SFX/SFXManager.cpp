/*
 * Turns the two sound settings into playback: the effects setting is read at each request, the
 * music setting once in Start and then followed through the subscription made in Awake.
 */
#include "game/SFX/SFXManager.h"

#include "game/GameState/GameStateViewModel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SFXManager);

void SFXManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("_sfxAudioSource", _sfxAudioSource);
    v.Field("_musicAudioSource", _musicAudioSource);
}

void SFXManager::Awake() {
    // A refused duplicate leaves before subscribing, so a settings change never reaches its music
    // source.
    if (!RegisterInstance(this)) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // Assigning drops an earlier subscription first, so it is held once.
    _musicEnabledChanged = GameStateViewModel::SettingsViewModel().MusicEnabled.ValueChanged.Subscribe(
        [this](const bool& oldValue, const bool& newValue) { OnMusicEnabledChanged(oldValue, newValue); });
}

void SFXManager::Start() {
    if (Instance() != this) return;  // the duplicate goes at the end of its first frame
    // Covers music that is already on, without waiting for a change.
    if (GameStateViewModel::SettingsViewModel().MusicEnabled.Value()) _musicAudioSource->Play();
}

// The handler captures this, so the subscription must not outlive the component.
void SFXManager::OnDestroy() { _musicEnabledChanged.Reset(); }

void SFXManager::OnMusicEnabledChanged(const bool&, const bool& newValue) {
    if (newValue) {
        _musicAudioSource->Play();
    } else {
        _musicAudioSource->Stop();
    }
}

void SFXManager::PlaySFX(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
    // Checked only as a clip starts; switching effects off doesn't stop one already playing.
    if (!GameStateViewModel::SettingsViewModel().SoundEffectsEnabled.Value()) return;
    _sfxAudioSource->PlayOneShot(clip, volume);
}

}  // namespace game
