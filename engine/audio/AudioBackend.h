#pragma once
// Where sounds go: the SDL_mixer device, or silence (headless, or when no device opens). A voice is one playing
// sound; ids are never reused, so a finished voice stays finished.
#include <cstdint>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    using Voice = uint64_t;  // 0: none

    virtual ~AudioBackend() = default;
    // Volume 0..1; a looping voice plays until stopped.
    virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual bool IsSilent() const = 0;
};

}  // namespace engine
