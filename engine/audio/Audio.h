#pragma once
// The process's sound output. It is silent until a windowed run opens the device; a device that does not open
// leaves it silent, which is logged once at info level and is not an error.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

class Audio {
public:
    // True when the device opened.
    static bool OpenDevice();
    // Closes the device, if open, and goes silent with an empty history.
    static void UseSilent();
    static AudioBackend& Backend();
    // The silent backend while it is the one in use, else null.
    static SilentAudioBackend* Silent();
};

}  // namespace engine
