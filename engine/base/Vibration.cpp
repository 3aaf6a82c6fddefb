/*
 * Sends one rumble request to every joystick SDL lists and logs the request when no device took
 * it.
 */
#include "engine/base/Vibration.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
// A device opened here stays open: closing it would stop its rumble, and SDL closes it when it quits.
bool Rumble(int deviceIndex, Uint16 strength, Uint32 milliseconds) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_IsGameController(deviceIndex)) {
        // Reuses a device that is already open; each further open would raise SDL's reference
        // count.
        SDL_GameController* controller = SDL_GameControllerFromInstanceID(id);
        if (!controller) controller = SDL_GameControllerOpen(deviceIndex);
        return controller && SDL_GameControllerRumble(controller, strength, strength, milliseconds) == 0;
    }
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
    if (!joystick) joystick = SDL_JoystickOpen(deviceIndex);
    return joystick && SDL_JoystickRumble(joystick, strength, strength, milliseconds) == 0;
}
}  // namespace

void Vibration::Vibrate(int32_t milliseconds, int32_t amplitude) {
    if (!s_enabled || milliseconds <= 0) return;
    // 257 maps 255 to 65535, the top of Uint16, and 1 to 257; clamping first keeps the product in
    // range.
    const auto strength = static_cast<Uint16>(std::clamp(amplitude, 1, 255) * 257);  // 255 is full strength
    bool rumbled = false;
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) {
        // Rumble stands left of the ||, so a later device is still tried after one has succeeded.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            rumbled = Rumble(i, strength, static_cast<Uint32>(milliseconds)) || rumbled;
    }
    if (!rumbled) Log::Info("Vibrate {0} ms at amplitude {1}", milliseconds, amplitude);
}

}  // namespace engine
