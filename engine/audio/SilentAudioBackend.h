#pragma once
// Plays nothing, but keeps time as if it did: a voice plays for its clip's length in unscaled game time (until
// stopped when it loops), and the sounds asked for are kept in History() for tests (the latest kHistoryLimit).
#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    static constexpr size_t kHistoryLimit = 4096;

    struct Played {
        std::string clip;
        float volume;
        bool loop;
        double startedAt;  // unscaled seconds since the engine started
    };

    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override { _voices.erase(voice); }
    bool IsPlaying(Voice voice) const override;
    bool IsSilent() const override { return true; }

    const std::vector<Played>& History() const { return _history; }

private:
    struct Playing {
        double startedAt;
        double length;
        bool loop;
    };
    std::map<Voice, Playing> _voices;
    std::vector<Played> _history;
    Voice _nextVoice = 1;
};

}  // namespace engine
