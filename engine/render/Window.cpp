#include "engine/render/Window.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// The GL driver's own name for what draws: Mesa's rasterisers on the CPU say so in it.
const char* SoftwareGlRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return nullptr;
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return nullptr;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (std::strstr(name, software)) return name;
    return nullptr;
}

}  // namespace

Window::Window(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError() +
                                 ". Without a display, run with --headless.");
    // With no display SDL falls back to drawing into memory: nobody would see the window. Tests ask for such a
    // driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !std::getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: no display found. Without a display, run with --headless.");
    }
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, SDL_WINDOW_RESIZABLE);
    if (!_window) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: " + error + ". Without a display, run with --headless.");
    }
    constexpr Uint32 kAccelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    Uint32 flags = kAccelerated;
    _sdlRenderer = SDL_CreateRenderer(_window, -1, flags);
    if (!_sdlRenderer) {
        Log::Info("No accelerated renderer ({0}); drawing in software", SDL_GetError());
        flags = SDL_RENDERER_SOFTWARE;
        _sdlRenderer = SDL_CreateRenderer(_window, -1, flags);
    } else if (UseSoftwareOverSoftwareGl()) {
        SDL_DestroyRenderer(_sdlRenderer);
        flags = SDL_RENDERER_SOFTWARE;
        _sdlRenderer = SDL_CreateRenderer(_window, -1, flags);
        if (!_sdlRenderer) {
            flags = kAccelerated;
            _sdlRenderer = SDL_CreateRenderer(_window, -1, flags);
        }
    }
    // SDL waits for vsync where it was asked to (on a timer where the renderer cannot), unless the
    // SDL_RENDER_VSYNC hint says otherwise. The renderer's own flags cannot tell: the software one lists vsync
    // when it was not asked for it, and does not wait then.
    _presentWaitsForVsync =
        SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, (flags & SDL_RENDERER_PRESENTVSYNC) ? SDL_TRUE : SDL_FALSE);
    if (!_sdlRenderer) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot create a renderer: " + error);
    }
    Attach(_sdlRenderer);
    // Most frames of a market change a few characters and numbers: the window redraws only those.
    Renderer().DrawByDifference(SDL_GetWindowPixelFormat(_window));
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    Screen::SetSize(width, height);
}

bool Window::UseSoftwareOverSoftwareGl() {
    // A GL drawn on the CPU wakes a thread per core for every pass, however little changed; SDL's own renderer
    // draws only the changed regions, on this thread, into memory the X server is shown directly (MIT-SHM). A
    // renderer the player named is kept, and elsewhere than X11 the window's memory may itself be a GL texture.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (std::getenv("SDL_RENDER_DRIVER") || !driver || std::strcmp(driver, "x11") != 0) return false;
    const char* rasteriser = SoftwareGlRasteriser(_sdlRenderer);
    if (!rasteriser) return false;
    Log::Info("GL is drawn on the CPU ({0}); drawing with SDL's software renderer", rasteriser);
    // Shown straight from the window's memory, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return true;
}

Window::~Window() {
    // Detach comes first, while the SDL renderer still exists; then the renderer goes before its
    // window, and the video subsystem last.
    Detach();
    SDL_DestroyRenderer(_sdlRenderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::AddEventHook(std::function<bool(const SDL_Event&)> hook) {
    // Both hook lists draw from one counter, so an id names a single hook across them, and passing
    // it to the wrong Remove method removes nothing.
    _eventHooks.push_back({_nextHookId, std::move(hook)});
    return _nextHookId++;
}

void Window::RemoveEventHook(int id) {
    std::erase_if(_eventHooks, [id](const auto& h) { return h.id == id; });
}

int Window::AddRawDrawHook(std::function<void(SDL_Renderer*)> hook) {
    _rawDrawHooks.push_back({_nextHookId, std::move(hook)});
    return _nextHookId++;
}

void Window::RemoveRawDrawHook(int id) {
    std::erase_if(_rawDrawHooks, [id](const auto& h) { return h.id == id; });
}

bool Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A copy: a hook may remove itself.
        auto hooks = _eventHooks;
        bool consumed = false;
        for (auto& hook : hooks) {
            Engine::Guard(nullptr, [&] { consumed = hook.call(event); });
            if (consumed) break;
        }
        if (consumed) continue;
        if (event.type == SDL_QUIT) {
            _closeRequested = true;
        } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            // The kept picture is gone with the renderer's targets.
            Renderer().RedrawAll();
            _exposed = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event);
        } else {
            SdlInput::Handle(event);
        }
    }
    return !_closeRequested;
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Screen::SetSize(event.window.data1, event.window.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Key-up events of keys held while the focus goes are never delivered.
            SdlInput::ReleaseKeys();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            _closeRequested = true;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            _shown = false;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            _shown = true;
            _exposed = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            _exposed = true;
            break;
        default:
            break;
    }
}

bool Window::Present() {
    if (!_shown) return false;
    // A raw hook (the debug panel) draws over the picture every frame; an exposed window lost what it showed.
    if (!Renderer().ShowFrame(_exposed || !_rawDrawHooks.empty())) return false;
    _exposed = false;
    auto hooks = _rawDrawHooks;
    SDL_RenderSetClipRect(_sdlRenderer, nullptr);
    for (auto& hook : hooks) Engine::Guard(nullptr, [&] { hook.call(_sdlRenderer); });
    SDL_RenderPresent(_sdlRenderer);
    return true;
}

}  // namespace engine
