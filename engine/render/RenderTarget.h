#pragma once
// Something the render system draws a frame into: a window or an off-screen surface.
#include "engine/render/SdlRenderer2D.h"

#include <memory>

struct SDL_Renderer;

namespace engine {

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SdlRenderer2D& Renderer() { return *_renderer; }
    // False while nobody can see it: the render system then draws nothing.
    virtual bool Shown() const { return true; }
    SDL_Renderer* Raw() const { return _renderer->Raw(); }

protected:
    RenderTarget() = default;
    // The SDL renderer must outlive the textures the renderer holds: derived classes detach before destroying it.
    void Attach(SDL_Renderer* renderer) { _renderer = std::make_unique<SdlRenderer2D>(renderer); }
    void Detach() { _renderer.reset(); }

private:
    std::unique_ptr<SdlRenderer2D> _renderer;
};

}  // namespace engine
