#include "engine/input/SdlInput.h"

#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <optional>

namespace engine {

namespace {

std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A: return Key::Left;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D: return Key::Right;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W: return Key::Up;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S: return Key::Down;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Back;
        default: return std::nullopt;
    }
}

Vector2 At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            Input::SetPointer(At(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                Input::PointerDown(At(event.button.x, event.button.y));
            } else {
                Input::PointerUp(At(event.button.x, event.button.y));
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            auto key = KeyOf(event.key.keysym.scancode);
            if (!key) return false;
            if (!event.key.repeat) Input::SetKey(*key, event.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
