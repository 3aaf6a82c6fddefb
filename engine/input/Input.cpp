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
}

void Input::PointerUp(Vector2 windowPixels) {
    s.pointer = windowPixels;
    s.held = false;
    s.nextReleased = true;
}

void Input::BeginFrame() {
    s.pressed = s.nextPressed;
    s.released = s.nextReleased;
    s.back = s.nextBack;
    s.nextPressed = s.nextReleased = s.nextBack = false;
}

}  // namespace engine
