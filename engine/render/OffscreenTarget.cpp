/*
 * Draws frames into an SDL surface in memory and reads them back as a PNG, one colour or raw
 * bytes. The software renderer writes straight into the surface's pixels. SDL queues draw calls,
 * so each reader flushes them first; otherwise the latest ones would be missing.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <stdexcept>
#include <string>

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_surface) throw std::runtime_error(std::string("Cannot create an off-screen surface: ") + SDL_GetError());
    _sdlRenderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_sdlRenderer) {
        // The destructor does not run when a constructor throws, so the surface is freed here.
        SDL_FreeSurface(_surface);
        throw std::runtime_error(std::string("Cannot create the software renderer: ") + SDL_GetError());
    }
    Attach(_sdlRenderer);
}

OffscreenTarget::~OffscreenTarget() {
    // Textures go first, then the renderer that made them, then the surface it draws into.
    Detach();
    SDL_DestroyRenderer(_sdlRenderer);
    SDL_FreeSurface(_surface);
}

void OffscreenTarget::SavePng(const std::filesystem::path& file) const {
    SDL_RenderFlush(_sdlRenderer);
    if (IMG_SavePNG(_surface, file.string().c_str()) != 0)
        throw std::runtime_error("Cannot write " + file.string() + ": " + IMG_GetError());
}

Color OffscreenTarget::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) throw std::out_of_range("pixel outside the surface");
    SDL_RenderFlush(_sdlRenderer);
    Uint32 value = 0;
    SDL_LockSurface(_surface);
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    SDL_memcpy(&value, row + x * 4, 4);
    SDL_UnlockSurface(_surface);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, _surface->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

uint32_t OffscreenTarget::PixelFormat() const { return _surface->format->format; }

std::vector<uint8_t> OffscreenTarget::Pixels() const {
    SDL_RenderFlush(_sdlRenderer);
    std::vector<uint8_t> pixels(static_cast<size_t>(_surface->w) * static_cast<size_t>(_surface->h) * 4);
    SDL_LockSurface(_surface);
    // Rows are copied one at a time because pitch may exceed width * 4, while the result has no
    // padding: at width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    for (int y = 0; y < _surface->h; ++y)
        SDL_memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(_surface->w) * 4,
                   static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch, static_cast<size_t>(_surface->w) * 4);
    SDL_UnlockSurface(_surface);
    return pixels;
}

}  // namespace engine
