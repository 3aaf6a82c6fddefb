#pragma once
// The render frame phase. With a target (the window, or an off-screen surface for a screenshot) it draws the
// world through the main camera and then the overlays (the UI, the ad stand-in) in ascending order; with none,
// as in a headless run, nothing is drawn. Renderer() is always there, so texts can be measured headless.
#include "engine/core/EngineSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SdlRenderer2D.h"

#include <functional>
#include <vector>

namespace engine {

class RenderTarget;

class RenderSystem final : public EngineSystem {
public:
    uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Render); }
    void Run(FramePhase phase) override;

    void SetTarget(RenderTarget* target) { _target = target; }
    RenderTarget* Target() const { return _target; }
    // The target's renderer, or one that only measures.
    Renderer2D& Renderer();

    // Overlays of equal order draw in the order they were added. Returns an id for RemoveOverlay.
    int AddOverlay(int order, std::function<void(Renderer2D&)> draw);
    void RemoveOverlay(int id);

    // One whole frame into the target: clear, world, overlays.
    void RenderFrame(RenderTarget& target);
    // The world's renderers through the main camera (nothing without one), then the overlays.
    void Draw(Renderer2D& renderer);

private:
    struct Overlay {
        int id;
        int order;
        std::function<void(Renderer2D&)> draw;
    };

    RenderTarget* _target = nullptr;
    SdlRenderer2D _measureOnly{nullptr};
    std::vector<Overlay> _overlays;
    int _nextOverlayId = 1;
};

}  // namespace engine
