#pragma once
// A frame drawn in memory by SDL's software renderer; needs no display. Used for screenshots of headless runs.
#include "engine/render/RenderTarget.h"

#include <filesystem>

struct SDL_Surface;

namespace engine {

class OffscreenTarget final : public RenderTarget {
public:
    // Throws std::runtime_error when SDL cannot make the surface or the renderer.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget() override;

    // Throws std::runtime_error naming the file when it cannot be written.
    void SavePng(const std::filesystem::path& file) const;
    // The pixel at (x, y) from the top-left.
    Color PixelAt(int x, int y) const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
};

}  // namespace engine
