#pragma once
// Turns SDL's events into Input: the left mouse button as the pointer (touches arrive as mouse events too), the
// arrows and WASD (by position on the keyboard) as the axes, Escape (and Android's back button) as the back key.
union SDL_Event;

namespace engine {

class SdlInput {
public:
    // True when the event was one of the input events above.
    static bool Handle(const SDL_Event& event);
    // Lets go of every held key (the window lost the focus, so their key-up events will not come).
    static void ReleaseKeys();
};

}  // namespace engine
