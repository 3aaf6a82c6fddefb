#pragma once
// The frame's input as the game and the UI read it: one pointer (the mouse stands in for touch), the keyboard
// axes "Horizontal" and "Vertical" (raw: -1, 0 or 1 from the arrows and WASD) and the back key (Escape).
// Backends (the SDL window, the replay of an --input file, tests) feed it through the setters; InputSystem
// latches the per-frame edges in the Input frame phase.
#include "engine/core/Vector.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The keys the game reads; backends map arrows and WASD onto the four directions and Escape onto Back.
enum class Key : uint8_t { Left, Right, Up, Down, Back };

class Input {
public:
    // Pointer in window pixels, origin top-left (the UI converts to canvas units).
    static Vector2 PointerPosition() { return s.pointer; }
    static bool PointerHeld() { return s.held; }
    static bool PointerPressedThisFrame() { return s.pressed; }
    static bool PointerReleasedThisFrame() { return s.released; }
    // Where this frame's press went down and its release came up: a quick drag can go down, move and come up
    // between two frames, and PointerPosition then says only where it ended.
    static Vector2 PointerPressPosition() { return s.pressPosition; }
    static Vector2 PointerReleasePosition() { return s.releasePosition; }
    // Both edges this frame with the pointer still held: the release ended the press before (the next quick drag
    // or tap began). Otherwise both edges are one press that went down and came up (a quick tap or flick).
    static bool PointerReleasedBeforePressThisFrame() { return s.pressed && s.released && s.held; }

    // "Horizontal" or "Vertical"; an unknown axis name throws.
    static float GetAxisRaw(const std::string& axis);
    static bool BackPressedThisFrame() { return s.back; }
    // A joystick vector set by a script (an --input replay), for the on-screen joystick to report in place of a
    // finger; none while no script drives it.
    static std::optional<Vector2> ScriptedJoystick() { return s.scriptedJoystick; }

    // Backend side.
    static void SetPointer(Vector2 windowPixels) { s.pointer = windowPixels; }
    static void PointerDown(Vector2 windowPixels);
    static void PointerUp(Vector2 windowPixels);
    static void SetAxis(const std::string& axis, float value);
    static void PressBack() { s.nextBack = true; }
    // A direction key held or released sets its axis from the keys held (both or none: 0); Back going down presses back.
    static void SetKey(Key key, bool down);
    // Lets go of every held key (the window lost the focus).
    static void ReleaseKeys();
    static void SetScriptedJoystick(std::optional<Vector2> value) { s.scriptedJoystick = value; }
    // Called once per frame before anything reads the input: edges seen since the last frame become current.
    static void BeginFrame();
    // Something drawn above the UI (an ad's overlay) took this frame's press or its release.
    static void ConsumePointerPress() { s.pressed = false; }
    static void ConsumePointerRelease() { s.released = false; }
    static void Reset() { s = State{}; }

private:
    struct State {
        Vector2 pointer{};
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool nextPressed = false;
        bool nextReleased = false;
        Vector2 pressPosition{};
        Vector2 releasePosition{};
        Vector2 nextPressPosition{};
        Vector2 nextReleasePosition{};
        bool back = false;
        bool nextBack = false;
        float horizontal = 0.0f;
        float vertical = 0.0f;
        uint8_t heldKeys = 0;  // bit per Key
        std::optional<Vector2> scriptedJoystick;
    };
    static void UpdateAxesFromKeys();
    static State s;
};

}  // namespace engine
