#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/WorldRenderer.h"

#include <algorithm>

namespace engine {

void RenderSystem::Run(FramePhase) {
    if (_target) RenderFrame(*_target);
}

Renderer2D& RenderSystem::Renderer() { return _target ? static_cast<Renderer2D&>(_target->Renderer()) : _measureOnly; }

int RenderSystem::AddOverlay(int order, std::function<void(Renderer2D&)> draw) {
    const int id = _nextOverlayId++;
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), order,
                               [](int o, const Overlay& existing) { return o < existing.order; });
    _overlays.insert(at, Overlay{id, order, std::move(draw)});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(_overlays, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::RenderFrame(RenderTarget& target) {
    SdlRenderer2D& renderer = target.Renderer();
    Camera* camera = Camera::Main();
    renderer.BeginFrame(camera ? camera->backgroundColor : Color::Black());
    Draw(renderer);
    renderer.EndFrame();
}

void RenderSystem::Draw(Renderer2D& renderer) {
    if (Camera* camera = Camera::Main()) {
        struct Item {
            WorldRenderer* renderer;
            float y;
        };
        std::vector<Item> items;
        for (WorldRenderer* r : Engine::Current().FindObjectsOfType<WorldRenderer>())
            if (r->Enabled()) items.push_back({r, r->transform()->Position().y});
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            return a.y > b.y;
        });
        for (const Item& item : items) Engine::Guard(item.renderer, [&] { item.renderer->Draw(renderer, *camera); });
    }
    // A copy: an overlay may add or remove overlays.
    auto overlays = _overlays;
    for (const Overlay& overlay : overlays) Engine::Guard(nullptr, [&] { overlay.draw(renderer); });
}

}  // namespace engine
