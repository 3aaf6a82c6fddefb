/*
 * Collects input events in one shared static state and publishes presses, releases and Back once
 * per frame. Events set the "next" fields as they arrive, and BeginFrame moves them into the
 * fields for the current frame. Pointer position, held state and axes change at once instead.
 */
#include "engine/input/Input.h"

#include <stdexcept>

namespace engine {

Input::State Input::s{};

float Input::GetAxisRaw(const std::string& axis) {
    if (axis == "Horizontal") return s.horizontal;
    if (axis == "Vertical") return s.vertical;
    throw std::invalid_argument("Input Axis " + axis + " is not setup.");
}

void Input::SetAxis(const std::string& axis, float value) {
    // Only the sign survives: 0.3 becomes 1, -0.2 becomes -1.
    float raw = value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
    if (axis == "Horizontal") {
        s.horizontal = raw;
    } else if (axis == "Vertical") {
        s.vertical = raw;
    } else {
        throw std::invalid_argument("Input Axis " + axis + " is not setup.");
    }
}

void Input::PointerDown(Vector2 windowPixels) {
    s.pointer = windowPixels;
    s.held = true;
    s.nextPressed = true;
    s.nextPressPosition = windowPixels;
}

void Input::PointerUp(Vector2 windowPixels) {
    s.pointer = windowPixels;
    s.held = false;
    s.nextReleased = true;
    s.nextReleasePosition = windowPixels;
}

void Input::SetKey(Key key, bool down) {
    // The mask has eight bits, so a key's enum value must stay below 8.
    const auto bit = static_cast<uint8_t>(1u << static_cast<unsigned>(key));
    const bool wasDown = (s.heldKeys & bit) != 0;
    s.heldKeys = static_cast<uint8_t>(down ? (s.heldKeys | bit) : (s.heldKeys & ~bit));
    if (key == Key::Back) {
        // A repeated down while the key is held does not count as a new press.
        if (down && !wasDown) s.nextBack = true;
        return;
    }
    UpdateAxesFromKeys();
}

void Input::ReleaseKeys() {
    s.heldKeys = 0;
    UpdateAxesFromKeys();
}

void Input::UpdateAxesFromKeys() {
    auto held = [](Key key) { return (s.heldKeys & (1u << static_cast<unsigned>(key))) ? 1.0f : 0.0f; };
    // Opposite keys held together cancel out: 1 - 1 = 0.
    s.horizontal = held(Key::Right) - held(Key::Left);
    s.vertical = held(Key::Up) - held(Key::Down);
}

void Input::BeginFrame() {
    s.pressed = s.nextPressed;
    s.released = s.nextReleased;
    s.pressPosition = s.nextPressPosition;
    s.releasePosition = s.nextReleasePosition;
    s.back = s.nextBack;
    // Without this reset one press would show up in every later frame. Several presses between two
    // frames merge into one, at the last position.
    s.nextPressed = s.nextReleased = s.nextBack = false;
}

}  // namespace engine
