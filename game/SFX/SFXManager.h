#pragma once
// The one way the game plays sounds: one-shot effects only while the sound-effects setting is on, and the
// background music exactly while the music setting is on. One per market scene; the first live one wins and a
// later one in the same scene destroys its object.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/events/Subscription.h"

#include <memory>

namespace game {

class SFXManager final : public engine::Component,
                         public engine::Singleton<SFXManager, engine::SingletonPolicy::FirstLiveWins> {
public:
    // Plays the clip once at volume, over whatever plays; nothing while sound effects are off.
    void PlaySFX(const std::shared_ptr<const engine::AudioClip>& clip, float volume);
    // The music setting's subscription: on plays the music from its beginning, off stops it.
    void OnMusicEnabledChanged(const bool& oldValue, const bool& newValue);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::AudioSource> _sfxAudioSource;
    engine::Handle<engine::AudioSource> _musicAudioSource;
    // Held on the very observable it was made on; safe should the settings be rebuilt first.
    engine::Subscription _musicEnabledChanged;
};

}  // namespace game
