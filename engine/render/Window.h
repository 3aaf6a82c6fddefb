#pragma once
// The game's window: resizable, portrait by default, drawn by a hardware-accelerated SDL renderer when one can be
// had and by the software renderer otherwise (also where the accelerated one's GL is drawn on the CPU). It keeps Screen's size in step, feeds SDL's events to Input, and
// lets other modules see events first (a debug overlay) and draw with SDL directly after the frame.
#include "engine/render/RenderTarget.h"

#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Nibbolt's Market";
    int width = 540;
    int height = 960;
};

class Window final : public RenderTarget {
public:
    // Throws std::runtime_error when no window can be opened (no display).
    explicit Window(const WindowSettings& settings = {});
    ~Window() override;

    // Handles every pending event; false once the window was asked to close.
    bool PumpEvents();
    // Hooks see each event first, in the order added; a hook that returns true consumes it.
    int AddEventHook(std::function<bool(const SDL_Event&)> hook);
    void RemoveEventHook(int id);
    // Called with the SDL renderer after the frame is drawn, before it is shown.
    int AddRawDrawHook(std::function<void(SDL_Renderer*)> hook);
    void RemoveRawDrawHook(int id);
    // Shows the frame with the raw draw hooks over it; false when there was nothing new to show (the frame drew
    // what the window already shows) or the window is hidden.
    bool Present();
    // A frame shown by Present waits there for the display's next refresh.
    bool PresentWaitsForVsync() const { return _presentWaitsForVsync; }
    // Hidden or minimised windows are not drawn.
    bool Shown() const override { return _shown; }

    SDL_Window* SdlWindow() const { return _window; }

private:
    template <class F>
    struct Hook {
        int id;
        F call;
    };
    void HandleWindowEvent(const SDL_Event& event);
    // True, after saying so, when the accelerated renderer's GL draws on the CPU and SDL's software renderer
    // should draw instead.
    bool UseSoftwareOverSoftwareGl();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    bool _closeRequested = false;
    bool _shown = true;
    bool _exposed = true;
    bool _presentWaitsForVsync = false;
    int _nextHookId = 1;
    std::vector<Hook<std::function<bool(const SDL_Event&)>>> _eventHooks;
    std::vector<Hook<std::function<void(SDL_Renderer*)>>> _rawDrawHooks;
};

}  // namespace engine
