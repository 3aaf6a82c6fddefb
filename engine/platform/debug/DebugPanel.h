#pragma once
// The debug options panel of debug builds: a Dear ImGui window over the game, toggled with F1, listing the
// actions of each category and running the one clicked. Release builds do not have it.
// The window loop hands it every SDL event and lets it draw last, before presenting the frame. Its input (pointer,
// buttons, wheel) comes from those events alone, not from SDL's window focus, so it works the same on every
// video driver, headless ones included; ImGui draws through its SDL_Renderer backend.
#ifdef NIBBOLT_DEBUG_BUILD

#include "engine/platform/debug/DebugOptions.h"

#include <SDL.h>

#include <array>
#include <cstdint>

struct ImGuiContext;

namespace engine {

class DebugPanel {
public:
    static constexpr SDL_Keycode kToggleKey = SDLK_F1;

    // The options must outlive the panel.
    explicit DebugPanel(DebugOptions& options) : _options(options) {}
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    // Answers whether the panel took the event: the toggle key, or the pointer over the shown panel (as of the
    // last drawn frame, which is what ImGui knows).
    bool ProcessEvent(const SDL_Event& event);
    // Draws the panel when it is shown; ImGui starts on the first call.
    void Render(SDL_Window* window, SDL_Renderer* renderer);
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

private:
    struct Pointer {
        float x = -1.0f, y = -1.0f;
        bool inside = false;
        std::array<bool, 3> held{};
        std::array<bool, 3> pressed{};  // a press and release within one frame still counts as a click
        float wheel = 0.0f;
    };

    void Start(SDL_Renderer* renderer);
    void Stop();
    void FeedInput(SDL_Window* window, SDL_Renderer* renderer);

    DebugOptions& _options;
    bool _visible = false;
    Pointer _pointer;
    ImGuiContext* _context = nullptr;
    SDL_Renderer* _renderer = nullptr;
    uint64_t _lastFrameCounter = 0;
};

}  // namespace engine

#endif  // NIBBOLT_DEBUG_BUILD
