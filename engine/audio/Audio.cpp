/*
 * Holds the one backend that sound goes through, and swaps it between silence and the SDL_mixer
 * device. A swap destroys the old backend, so a reference taken from Backend() must not be kept
 * across one.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"

#include <memory>
#include <stdexcept>

namespace engine {

namespace {

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}

}  // namespace

bool Audio::OpenDevice() {
    if (!Current()->IsSilent()) return true;
    try {
        // The new backend is fully constructed before the assignment, so a throw leaves the silent
        // one in place.
        Current() = std::make_unique<MixerAudioBackend>();
        return true;
    } catch (const std::runtime_error& e) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            Log::Info("No audio device ({0}): sound is off", e.what());
        }
        return false;
    }
}

void Audio::UseSilent() { Current() = std::make_unique<SilentAudioBackend>(); }

AudioBackend& Audio::Backend() { return *Current(); }

SilentAudioBackend* Audio::Silent() { return dynamic_cast<SilentAudioBackend*>(Current().get()); }

}  // namespace engine
