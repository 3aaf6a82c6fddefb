#pragma once
// A source of sound on an object: its clip (played by Play, looping when loop is set, and on enable when
// playOnAwake is set) and any number of overlapping one-shots. Disabling or destroying the source stops it all.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // taken when a sound starts
    bool loop = false;
    bool playOnAwake = true;

    void VisitFields(FieldVisitor& v) override;

    // Plays the clip from its beginning, replacing what the clip was playing; nothing without a clip.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays another clip once at volume times the source's volume, over whatever plays.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // The clip or a one-shot still plays.
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    AudioBackend::Voice _voice = 0;
    std::vector<AudioBackend::Voice> _oneShots;
};

}  // namespace engine
