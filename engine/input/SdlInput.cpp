/*
 * Translates SDL mouse and keyboard events into Input calls. Several physical keys can stand for
 * one Key, so the state of each bound key is kept here and combined before Input hears of it.
 * Handle returns true for events it recognizes, and false for others, such as unbound keys or
 * mouse buttons other than the left.
 */
#include "engine/input/SdlInput.h"

#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <array>
#include <optional>

namespace engine {

namespace {

struct Binding {
    SDL_Scancode code;
    Key key;
};
constexpr Binding kBindings[] = {
    {SDL_SCANCODE_LEFT, Key::Left}, {SDL_SCANCODE_A, Key::Left},   {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_D, Key::Right},   {SDL_SCANCODE_UP, Key::Up},    {SDL_SCANCODE_W, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down}, {SDL_SCANCODE_S, Key::Down},   {SDL_SCANCODE_ESCAPE, Key::Back},
    {SDL_SCANCODE_AC_BACK, Key::Back}};
constexpr size_t kBindingCount = std::size(kBindings);

// Which bound keys are down: a direction stays held while any of its keys is (Left and A together).
std::array<bool, kBindingCount>& Held() {
    static std::array<bool, kBindingCount> held{};
    return held;
}

// Gives the index into kBindings, which is also the key's slot in Held().
std::optional<size_t> BindingOf(SDL_Scancode code) {
    for (size_t i = 0; i < kBindingCount; ++i)
        if (kBindings[i].code == code) return i;
    return std::nullopt;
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
            auto binding = BindingOf(event.key.keysym.scancode);
            if (!binding) return false;
            // Auto-repeat of a bound key counts as handled but changes nothing.
            if (event.key.repeat) return true;
            Held()[*binding] = event.type == SDL_KEYDOWN;
            const Key key = kBindings[*binding].key;
            bool anyHeld = false;
            // With Left and A both down, letting go of Left still finds A held, so Key::Left stays
            // down until A is released as well.
            for (size_t i = 0; i < kBindingCount; ++i) anyHeld = anyHeld || (kBindings[i].key == key && Held()[i]);
            Input::SetKey(key, anyHeld);
            return true;
        }
        default:
            return false;
    }
}

// Both records must be cleared together: a slot left true in Held() would keep its direction down
// when the other key bound to it is next released.
void SdlInput::ReleaseKeys() {
    Held().fill(false);
    Input::ReleaseKeys();
}

}  // namespace engine
