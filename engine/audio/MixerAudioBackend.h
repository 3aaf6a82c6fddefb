#pragma once
// Sounds through SDL_mixer on the default audio device, on up to kChannels channels at once (a sound asked for
// while all are busy is dropped). Clips are decoded once, at their first play.
#include "engine/audio/AudioBackend.h"

#include <map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Throws std::runtime_error with SDL's reason when no device opens.
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    bool IsSilent() const override { return false; }

private:
    int ChannelOf(Voice voice) const;

    std::map<uint64_t, Mix_Chunk*> _chunks;  // by clip id
    std::vector<Voice> _channelVoice;        // the voice each channel last started
    Voice _nextVoice = 1;
};

}  // namespace engine
