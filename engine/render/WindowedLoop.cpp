/*
 * Runs frames against the performance counter for as long as the loop lasts. The window is set as
 * render target before the first frame and cleared after the last, and time is measured from the
 * start of one pass to the start of the next, so presenting and sleeping count as game time too.
 */
#include "engine/render/WindowedLoop.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

void RunWindowed(Engine& engine, Window& window, const WindowedLoopSettings& settings) {
    RenderSystem& render = engine.System<RenderSystem>();
    render.SetTarget(&window);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (window.PumpEvents() && !engine.QuitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float elapsed = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        engine.Frame(std::min(elapsed, settings.maxFrameSeconds));
        window.Present();
        if (!window.VSync() && settings.targetFrameRate > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            // At 60 frames a second with 5 ms spent, 16.67 - 5 leaves 11.67 ms, cut to a sleep of
            // 11 whole ms.
            const double wait = 1.0 / settings.targetFrameRate - spent;
            if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    render.SetTarget(nullptr);
}

}  // namespace engine
