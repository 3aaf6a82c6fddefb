#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

namespace engine {

AudioBackend::Voice SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    const double now = Time::UnscaledTimeSinceStart();
    if (_history.size() >= kHistoryLimit) _history.erase(_history.begin(), _history.begin() + kHistoryLimit / 2);
    _history.push_back({clip.AssetName(), volume, loop, now});
    // Finished voices are forgotten as new ones start, so a long run keeps only what still plays.
    std::erase_if(_voices, [&](const auto& v) { return !v.second.loop && now - v.second.startedAt >= v.second.length; });
    const Voice voice = _nextVoice++;
    _voices[voice] = {now, static_cast<double>(clip.Length()), loop};
    return voice;
}

bool SilentAudioBackend::IsPlaying(Voice voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return false;
    return it->second.loop || Time::UnscaledTimeSinceStart() - it->second.startedAt < it->second.length;
}

}  // namespace engine
