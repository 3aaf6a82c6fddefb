#pragma once
// The vibration switch and call the game uses: SDL's rumble on every device that has one (game controllers and
// joysticks), otherwise a log line. Nothing vibrates while the switch is off; the launch makes it follow the
// vibration setting. SDL's joystick subsystem (and, for controllers, its game controller subsystem) must be
// initialised by the window backend for devices to be found.
#include <cstdint>

namespace engine {

class Vibration {
public:
    static void SetEnabled(bool enabled) { s_enabled = enabled; }
    static bool Enabled() { return s_enabled; }
    // Amplitude as the game gives it, 1 (faint) to 255 (full); values outside are clamped.
    static void Vibrate(int32_t milliseconds, int32_t amplitude);

private:
    static inline bool s_enabled = true;
};

}  // namespace engine
