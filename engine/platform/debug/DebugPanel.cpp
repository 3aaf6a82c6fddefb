/*
 * Draws the debug options window and runs the action clicked in it. ProcessEvent gathers pointer
 * state between frames, FeedInput hands that state to ImGui at the start of a drawn frame and
 * clears the parts that last one frame, and Render builds the window, draws it and only then runs
 * the click. The ImGui context is created by the first visible Render and made again when the
 * renderer changes; Stop releases it.
 */
#ifdef NIBBOLT_DEBUG_BUILD

#include "engine/platform/debug/DebugPanel.h"

#include "engine/core/Engine.h"

#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <cfloat>
#include <optional>

namespace engine {

namespace {
// SDL's left, middle and right buttons as ImGui counts them.
int ImGuiButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // Other buttons have no slot in the three-element held and pressed arrays; -1 makes
        // ProcessEvent skip them.
        default: return -1;
    }
}
}  // namespace

DebugPanel::~DebugPanel() { Stop(); }

void DebugPanel::Start(SDL_Renderer* renderer) {
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.BackendPlatformName = "nibbolt_sdl_events";
    ImGui::StyleColorsDark();
    ImGui_ImplSDLRenderer_Init(renderer);
    _renderer = renderer;
    // Zero means no frame has been timed yet, so FeedInput uses its fixed step for the first one.
    _lastFrameCounter = 0;
}

void DebugPanel::Stop() {
    if (!_context) return;
    ImGui::SetCurrentContext(_context);
    // The backend keeps its data in the current context, so it must shut down before that context
    // is destroyed.
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui::DestroyContext(_context);
    _context = nullptr;
    _renderer = nullptr;
}

bool DebugPanel::ProcessEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == kToggleKey) {
        // A held key sends repeats; they are still taken from the game but do not toggle the panel
        // again, which would make it flicker.
        if (!event.key.repeat) _visible = !_visible;
        return true;
    }
    switch (event.type) {
        case SDL_MOUSEMOTION:
            _pointer.x = static_cast<float>(event.motion.x);
            _pointer.y = static_cast<float>(event.motion.y);
            _pointer.inside = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ImGuiButton(event.button.button);
            if (button < 0) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            _pointer.x = static_cast<float>(event.button.x);
            _pointer.y = static_cast<float>(event.button.y);
            _pointer.inside = true;
            _pointer.held[static_cast<size_t>(button)] = down;
            if (down) _pointer.pressed[static_cast<size_t>(button)] = true;
            break;
        }
        case SDL_MOUSEWHEEL: _pointer.wheel += static_cast<float>(event.wheel.y); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) _pointer.inside = false;
            return false;
        default: return false;
    }
    // The pointer is tracked above even while the panel is hidden, so its position is known on
    // opening; only the claim to the event depends on the panel being shown.
    if (!_visible || !_context) return false;
    ImGui::SetCurrentContext(_context);
    return ImGui::GetIO().WantCaptureMouse;
}

void DebugPanel::FeedInput(SDL_Window* window, SDL_Renderer* renderer) {
    ImGuiIO& io = ImGui::GetIO();
    int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GetRendererOutputSize(renderer, &pixelsWide, &pixelsHigh);
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // A zero size would divide by zero, so the previous scale stays. A window 800 units wide with
    // 1600 pixels of output gets a scale of 2.
    if (width > 0 && height > 0)
        io.DisplayFramebufferScale = ImVec2(static_cast<float>(pixelsWide) / static_cast<float>(width),
                                            static_cast<float>(pixelsHigh) / static_cast<float>(height));

    const uint64_t now = SDL_GetPerformanceCounter();
    // ImGui needs a positive time step, so the first frame, or a counter that has not advanced,
    // counts as 1/60 s. Otherwise ticks are divided by their frequency: 16,000 ticks at 1,000,000
    // per second give 0.016 s.
    io.DeltaTime = _lastFrameCounter == 0 || now <= _lastFrameCounter
                       ? 1.0f / 60.0f
                       : static_cast<float>(static_cast<double>(now - _lastFrameCounter) /
                                            static_cast<double>(SDL_GetPerformanceFrequency()));
    _lastFrameCounter = now;

    // ImGui reads -FLT_MAX as no mouse, so nothing stays hovered once the pointer has left the
    // window.
    io.MousePos = _pointer.inside ? ImVec2(_pointer.x, _pointer.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (size_t i = 0; i < _pointer.held.size(); ++i) {
        // After a press and release between two frames, held is false but pressed is true: ImGui
        // sees the button down in this frame and up in the next, which makes a click.
        io.MouseDown[i] = _pointer.held[i] || _pointer.pressed[i];
        _pointer.pressed[i] = false;
    }
    io.MouseWheel = _pointer.wheel;
    _pointer.wheel = 0.0f;
}

void DebugPanel::Render(SDL_Window* window, SDL_Renderer* renderer) {
    if (!_visible) return;
    if (_context && renderer != _renderer) Stop();  // the window was made again
    if (!_context) Start(renderer);
    ImGui::SetCurrentContext(_context);
    ImGui_ImplSDLRenderer_NewFrame();
    FeedInput(window, renderer);
    ImGui::NewFrame();

    // The label is copied because the actions returned by ActionsIn are temporaries that die with
    // the loop.
    std::optional<std::string> clicked;
    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug options", &_visible, ImGuiWindowFlags_AlwaysAutoResize)) {
        for (const std::string& category : _options.Categories()) {
            if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            ImGui::PushID(category.c_str());
            for (const DebugAction& action : _options.ActionsIn(category))
                if (ImGui::Button(action.label.c_str())) clicked = action.label;
            ImGui::PopID();
        }
    }
    // ImGui wants an End for every Begin, even when Begin returned false for a collapsed window.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());

    // After the frame: an action may quit the game or change the options.
    if (clicked) Engine::Guard(nullptr, [&] { _options.RunAction(*clicked); });
}

}  // namespace engine

#endif  // NIBBOLT_DEBUG_BUILD
