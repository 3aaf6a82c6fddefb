/*
 * Starts and stops sounds on the current backend and remembers their voice ids: one for the clip,
 * a list for the one-shots. Volume is passed only at the start of a sound, so changing it does not
 * affect what already plays.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::VisitFields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    AudioBackend& backend = Audio::Backend();
    if (_voice) backend.Stop(_voice);
    // Without a clip the voice becomes 0, so later calls do not act on the stopped one.
    _voice = clip ? backend.Play(*clip, std::clamp(volume, 0.0f, 1.0f), loop) : 0;
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::Backend();
    if (_voice) backend.Stop(_voice);
    for (auto voice : _oneShots) backend.Stop(voice);
    _voice = 0;
    _oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioBackend& backend = Audio::Backend();
    // Finished one-shots are dropped here, which keeps the list from growing with each sound
    // played.
    std::erase_if(_oneShots, [&](auto voice) { return !backend.IsPlaying(voice); });
    const float v = std::clamp(volume * volumeScale, 0.0f, 1.0f);
    // A voice of 0 means the backend started nothing, so there is nothing to track.
    if (auto voice = backend.Play(*oneShot, v, false)) _oneShots.push_back(voice);
}

bool AudioSource::IsPlaying() const {
    const AudioBackend& backend = Audio::Backend();
    return (_voice && backend.IsPlaying(_voice)) ||
           std::any_of(_oneShots.begin(), _oneShots.end(), [&](auto voice) { return backend.IsPlaying(voice); });
}

}  // namespace engine
