/*
 * Draws a frame in two passes: the world as the main camera sees it, then the overlays. The world
 * pass collects enabled renderers, folds those below a sorting group into one node, sorts the
 * top-level nodes and walks them as trees, so a group is drawn as a unit and nothing outside it
 * can come between its pieces. Without a main camera the background is black and just the overlays
 * are drawn.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

void RenderSystem::Run(FramePhase) {
    if (_target) RenderFrame(*_target);
}

// The fallback wraps a null SDL renderer: its drawing methods return early, while MeasureText
// needs no renderer.
Renderer2D& RenderSystem::Renderer() { return _target ? static_cast<Renderer2D&>(_target->Renderer()) : _measureOnly; }

int RenderSystem::AddOverlay(int order, std::function<void(Renderer2D&)> draw) {
    const int id = _nextOverlayId++;
    // Finds the first overlay with a larger order, which puts a new one behind its equals: adding
    // order 10 to 0, 10, 20 inserts it just before 20.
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
    // Has to come before Draw, because it sets the scale and origin that canvas units are
    // converted with.
    renderer.BeginFrame(camera ? camera->backgroundColor : Color::Black());
    Draw(renderer);
    renderer.EndFrame();
}

namespace {

// One thing to draw in the world pass: a renderer, or a sorting group's pieces in their draw order.
struct DrawNode {
    int order = 0;
    float y = 0.0f;
    // Last tie-breaker between top-level nodes; pieces inside a group leave it and y at zero.
    size_t seq = 0;
    WorldRenderer* renderer = nullptr;
    std::vector<DrawNode> parts;
};

// A disabled or destroyed group counts as no group, so its pieces join the enclosing group or are
// sorted on their own.
SortingGroup* EnabledGroup(const GameObject& go) {
    auto* group = go.GetComponent<SortingGroup>();
    return group && group->Enabled() && !group->IsDestroyed() ? group : nullptr;
}

// The pieces below a group in hierarchy order (a nested group is one piece), then by their sortingOrder.
void CollectParts(const GameObject& go, const std::unordered_set<WorldRenderer*>& drawable,
                  std::unordered_set<WorldRenderer*>& grouped, std::vector<DrawNode>& out) {
    for (const auto& component : go.Components()) {
        auto* r = dynamic_cast<WorldRenderer*>(component.get());
        if (!r || !drawable.contains(r)) continue;
        // Marks the renderer as taken, or Draw would add it a second time as a loose item.
        grouped.insert(r);
        out.push_back({r->sortingOrder, 0.0f, 0, r, {}});
    }
    for (const Transform* child : go.transform()->Children()) {
        const GameObject& c = *child->gameObject();
        // Skips the whole subtree, not just this object.
        if (c.IsDestroyed() || !c.ActiveInHierarchy()) continue;
        if (SortingGroup* nested = EnabledGroup(c)) {
            DrawNode node{nested->sortingOrder, 0.0f, 0, nullptr, {}};
            CollectParts(c, drawable, grouped, node.parts);
            out.push_back(std::move(node));
        } else {
            // An ungrouped child adds to the same list, so its renderers compete directly with
            // those of its ancestors up to the group.
            CollectParts(c, drawable, grouped, out);
        }
    }
    // Must be stable: equal orders keep their hierarchy order, even though recursion has already
    // sorted part of the same list.
    std::stable_sort(out.begin(), out.end(), [](const DrawNode& a, const DrawNode& b) { return a.order < b.order; });
}

void DrawTree(const DrawNode& node, Renderer2D& renderer, const Camera& camera) {
    if (node.renderer) {
        Engine::Guard(node.renderer, [&] { node.renderer->Draw(renderer, camera); });
        return;
    }
    for (const DrawNode& part : node.parts) DrawTree(part, renderer, camera);
}

bool InsideAnotherGroup(const GameObject& go) {
    for (const GameObject* up = go.Parent(); up; up = up->Parent())
        if (EnabledGroup(*up)) return true;
    return false;
}

}  // namespace

void RenderSystem::Draw(Renderer2D& renderer) {
    if (Camera* camera = Camera::Main()) {
        Engine& engine = Engine::Current();
        std::unordered_set<WorldRenderer*> drawable;
        std::vector<WorldRenderer*> renderers;
        for (WorldRenderer* r : engine.FindObjectsOfType<WorldRenderer>())
            if (r->Enabled()) {
                renderers.push_back(r);
                drawable.insert(r);
            }
        std::vector<DrawNode> items;
        std::unordered_set<WorldRenderer*> grouped;
        // Groups are numbered after the loose renderers, so on a full tie a group is drawn later,
        // on top.
        size_t seq = renderers.size();
        for (SortingGroup* group : engine.FindObjectsOfType<SortingGroup>()) {
            const GameObject& go = *group->gameObject();
            // A nested group is reached through its outer group by CollectParts; adding it here
            // too would draw it twice.
            if (!group->Enabled() || InsideAnotherGroup(go)) continue;
            // The group's own height in the world stands for all its pieces, wherever they are.
            DrawNode node{group->sortingOrder, go.transform()->Position().y, seq++, nullptr, {}};
            CollectParts(go, drawable, grouped, node.parts);
            items.push_back(std::move(node));
        }
        for (size_t i = 0; i < renderers.size(); ++i)
            if (!grouped.contains(renderers[i]))
                items.push_back({renderers[i]->sortingOrder, renderers[i]->transform()->Position().y, i, renderers[i], {}});
        std::sort(items.begin(), items.end(), [](const DrawNode& a, const DrawNode& b) {
            if (a.order != b.order) return a.order < b.order;
            // The higher object is drawn first, so the lower one covers it: at equal order, y = 3
            // goes before y = 1. Comparing seq last keeps the result of the unstable sort the same
            // from frame to frame.
            if (a.y != b.y) return a.y > b.y;
            return a.seq < b.seq;
        });
        for (const DrawNode& item : items) DrawTree(item, renderer, *camera);
    }
    // A copy: an overlay may add or remove overlays.
    auto overlays = _overlays;
    for (const Overlay& overlay : overlays) Engine::Guard(nullptr, [&] { overlay.draw(renderer); });
}

}  // namespace engine
