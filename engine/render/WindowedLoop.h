#pragma once
// The windowed game loop: events, one engine frame of the measured time, the frame shown; until the window is
// closed or the game asks to quit. Without vertical sync it sleeps to hold the target frame rate.
namespace engine {

class Engine;
class Window;

struct WindowedLoopSettings {
    int targetFrameRate = 60;
    float maxFrameSeconds = 0.1f;  // a longer stall (a dragged window, a breakpoint) counts as this long
};

void RunWindowed(Engine& engine, Window& window, const WindowedLoopSettings& settings = {});

}  // namespace engine
