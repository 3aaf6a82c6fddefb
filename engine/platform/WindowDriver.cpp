/*
 * Feeds the run loop with measured frame times and shows each finished frame in the window. Attach
 * directs rendering, audio and ads to the player, and Detach takes rendering off the window and
 * makes audio silent. NextFrame pumps events and stamps the frame's start; FrameDone measures from
 * that same stamp to decide how long to sleep, so the two must alternate.
 */
#include "engine/platform/WindowDriver.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/ads/AdService.h"
#include "engine/platform/debug/DebugOptions.h"
#include "engine/render/RenderSystem.h"

#if defined(NIBBOLT_DEBUG_BUILD)
#include "engine/platform/debug/DebugPanel.h"
#endif

#include <algorithm>

namespace engine {

namespace {
// A longer stall (a dragged window, a breakpoint) counts as this long, so the game does not leap.
constexpr float kMaxFrameSeconds = 0.1f;

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }
}  // namespace

WindowDriver::WindowDriver(Window& window) : _window(window) {}
WindowDriver::~WindowDriver() = default;

void WindowDriver::Attach(Engine& engine) {
    engine.System<RenderSystem>().SetTarget(&_window);
    Audio::OpenDevice();
    // In a window the player answers every ad on its overlay.
    AdUnitScript byPlayer;
    byPlayer.show = AdShowOutcome::Overlay;
    engine.System<AdService>().ScriptDefault(byPlayer);

    _window.AddEventHook([](const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            Application::FocusChanged().Raise(true);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Application::FocusChanged().Raise(false);
        return false;
    });
#if defined(NIBBOLT_DEBUG_BUILD)
    _debugPanel = std::make_unique<DebugPanel>(engine.System<DebugOptions>());
    _window.AddEventHook([this](const SDL_Event& event) { return _debugPanel->ProcessEvent(event); });
    _window.AddRawDrawHook([this](SDL_Renderer* renderer) { _debugPanel->Render(_window.SdlWindow(), renderer); });
#endif
    // Taken last, so opening the audio device is not counted in the first frame.
    _lastFrame = SDL_GetPerformanceCounter();
}

void WindowDriver::Detach(Engine& engine) {
    engine.System<RenderSystem>().SetTarget(nullptr);
    Audio::UseSilent();
}

std::optional<float> WindowDriver::NextFrame() {
    if (!_window.PumpEvents()) return std::nullopt;
    _frameStart = SDL_GetPerformanceCounter();
    auto elapsed = static_cast<float>(Seconds(_frameStart - _lastFrame));
    // Moved on by the full elapsed time even when the result is capped: after a 3 s stall the game
    // gets 0.1 s and the other 2.9 s are dropped, not caught up later.
    _lastFrame = _frameStart;
    return std::min(elapsed, kMaxFrameSeconds);
}

void WindowDriver::FrameDone() {
    // Present runs first, and vsync is asked about only if it returned true; otherwise the sleep
    // below paces the frame.
    const bool waitedForVsync = _window.Present() && _window.PresentWaitsForVsync();
    const double wait = FrameWaitSeconds(Application::TargetFrameRate(),
                                         Seconds(SDL_GetPerformanceCounter() - _frameStart), waitedForVsync);
    // The cast cuts to whole milliseconds: at 60 frames per second a 5 ms frame leaves 11.67 ms,
    // so 11 are asked for.
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

}  // namespace engine
