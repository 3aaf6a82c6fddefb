#pragma once
// A frame drawn in memory by SDL's software renderer; needs no display. Used for screenshots of headless runs.
#include "engine/render/RenderTarget.h"

#include <cstdint>
#include <filesystem>
#include <vector>

struct SDL_Surface;

namespace engine {

class OffscreenTarget final : public RenderTarget {
public:
    // Throws std::runtime_error when SDL cannot make the surface or the renderer.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget() override;

    // Throws std::runtime_error naming the file when it cannot be written.
    void SavePng(const std::filesystem::path& file) const;
    uint32_t PixelFormat() const;
    // The pixel at (x, y) from the top-left.
    Color PixelAt(int x, int y) const;
    // Every pixel, row by row from the top-left, as RGBA bytes.
    std::vector<uint8_t> Pixels() const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
};

}  // namespace engine
