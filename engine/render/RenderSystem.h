#pragma once
// The render frame phase. With a target (the window, or an off-screen surface for a screenshot) it draws the
// world through the main camera and then the overlays (the UI, the ad stand-in) in ascending order; with none,
// as in a headless run, nothing is drawn. Renderer() is always there, so texts can be measured headless.
#include "engine/core/EngineSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SdlRenderer2D.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class GameObject;
class RenderTarget;
class WorldRenderer;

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

    // One thing to draw in the world pass: a renderer, or a sorting group whose pieces are _nodes[partsBegin,
    // partsEnd) in their draw order.
    struct DrawNode {
        int order = 0;
        float y = 0.0f;
        size_t seq = 0;
        WorldRenderer* renderer = nullptr;
        const GameObject* group = nullptr;
        size_t partsBegin = 0;
        size_t partsEnd = 0;
    };
    void CollectPieces(const GameObject& go);
    void CollectGroup(size_t node);
    void DrawNodeTree(const DrawNode& node, Renderer2D& renderer, const Camera& camera);

    // Kept from frame to frame: an unchanged frame allocates nothing.
    std::vector<WorldRenderer*> _renderers;
    std::vector<WorldRenderer*> _drawable;  // sorted, for look-ups
    std::vector<WorldRenderer*> _grouped;
    std::vector<DrawNode> _nodes;  // the groups' pieces
    std::vector<DrawNode> _top;
    RenderTarget* _target = nullptr;
    SdlRenderer2D _measureOnly{nullptr};
    std::vector<std::shared_ptr<const Overlay>> _overlays;
    std::vector<std::shared_ptr<const Overlay>> _overlaysDrawn;
    int _nextOverlayId = 1;
};

}  // namespace engine
