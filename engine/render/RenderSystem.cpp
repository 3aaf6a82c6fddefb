/*
 * Draws a frame in two passes: the world through the main camera, then the overlays. The world
 * pass lists the enabled renderers, expands each outermost sorting group into its pieces, and
 * sorts groups and ungrouped renderers together. The pieces sit in one flat array, _nodes, where a
 * group refers to its own by index range, so a group is drawn as one block with nothing from
 * outside in between.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/WorldRenderer.h"

#include <algorithm>

namespace engine {

void RenderSystem::Run(FramePhase) {
    if (_target && _target->Shown()) RenderFrame(*_target);
}

Renderer2D& RenderSystem::Renderer() { return _target ? static_cast<Renderer2D&>(_target->Renderer()) : _measureOnly; }

int RenderSystem::AddOverlay(int order, std::function<void(Renderer2D&)> draw) {
    const int id = _nextOverlayId++;
    // The first overlay with a greater order marks the spot, so a newcomer lands after its equals:
    // 5 added to 0, 5, 9 goes just before 9.
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), order,
                               [](int o, const auto& existing) { return o < existing->order; });
    _overlays.insert(at, std::make_shared<const Overlay>(Overlay{id, order, std::move(draw)}));
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(_overlays, [id](const auto& o) { return o->id == id; });
}

void RenderSystem::RenderFrame(RenderTarget& target) {
    SdlRenderer2D& renderer = target.Renderer();
    Camera* camera = Camera::Main();
    renderer.BeginFrame(camera ? camera->backgroundColor : Color::Black());
    Draw(renderer);
    renderer.EndFrame();
}

namespace {

// Null for a disabled or destroyed group too, so its objects are sorted as if it were absent.
SortingGroup* EnabledGroup(const GameObject& go) {
    auto* group = go.GetComponent<SortingGroup>();
    return group && group->Enabled() && !group->IsDestroyed() ? group : nullptr;
}

bool InsideAnotherGroup(const GameObject& go) {
    for (const GameObject* up = go.Parent(); up; up = up->Parent())
        if (EnabledGroup(*up)) return true;
    return false;
}

// Binary search: the list must already be sorted by pointer.
bool Contains(const std::vector<WorldRenderer*>& sorted, WorldRenderer* r) {
    return std::binary_search(sorted.begin(), sorted.end(), r);
}

}  // namespace

// A group's pieces, in hierarchy order: its renderers, those of children that are not groups themselves, and
// each nested group as one piece whose own pieces are collected later.
void RenderSystem::CollectPieces(const GameObject& go) {
    for (const auto& component : go.Components()) {
        auto* r = dynamic_cast<WorldRenderer*>(component.get());
        if (!r || !Contains(_drawable, r)) continue;
        // Remembered so that Draw does not list it a second time on its own.
        _grouped.push_back(r);
        _nodes.push_back({r->sortingOrder, 0.0f, _nodes.size(), r, nullptr, 0, 0});
    }
    for (const Transform* child : go.transform()->Children()) {
        const GameObject& c = *child->gameObject();
        if (c.IsDestroyed() || !c.ActiveInHierarchy()) continue;
        if (SortingGroup* nested = EnabledGroup(c))
            _nodes.push_back({nested->sortingOrder, 0.0f, _nodes.size(), nullptr, &c, 0, 0});
        else
            CollectPieces(c);
    }
}

// Fills the group node's range of pieces, sorted by sortingOrder with hierarchy order kept among equals, then
// those of the nested groups it holds (after its own range, so the range stays whole).
void RenderSystem::CollectGroup(size_t node) {
    // Indices, not references: pushing pieces can move the whole array.
    const size_t begin = _nodes.size();
    CollectPieces(*_nodes[node].group);
    const size_t end = _nodes.size();
    std::sort(_nodes.begin() + static_cast<std::ptrdiff_t>(begin), _nodes.begin() + static_cast<std::ptrdiff_t>(end),
              [](const DrawNode& a, const DrawNode& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
    _nodes[node].partsBegin = begin;
    _nodes[node].partsEnd = end;
    // Recursion waits until the range is closed and sorted: for a group at 0 with pieces 1 to 3,
    // the first nested group's pieces start at 4.
    for (size_t i = begin; i < end; ++i)
        if (_nodes[i].group) CollectGroup(i);
}

void RenderSystem::DrawNodeTree(const DrawNode& node, Renderer2D& renderer, const Camera& camera) {
    if (node.renderer) {
        Engine::Guard(node.renderer, [&] { node.renderer->Draw(renderer, camera); });
        return;
    }
    for (size_t i = node.partsBegin; i < node.partsEnd; ++i) DrawNodeTree(_nodes[i], renderer, camera);
}

void RenderSystem::Draw(Renderer2D& renderer) {
    if (Camera* camera = Camera::Main()) {
        Engine& engine = Engine::Current();
        _renderers.clear();
        engine.ForEachObjectOfType<WorldRenderer>([&](WorldRenderer* r) {
            if (r->Enabled()) _renderers.push_back(r);
            return true;
        });
        // Sorted by address for look-ups, while _renderers keeps the engine's order, which breaks
        // ties below.
        _drawable.assign(_renderers.begin(), _renderers.end());
        std::sort(_drawable.begin(), _drawable.end());
        _grouped.clear();
        _nodes.clear();
        _top.clear();
        // Groups are numbered after the renderers: at equal order and y an ungrouped renderer is
        // drawn first, beneath the group.
        size_t seq = _renderers.size();
        engine.ForEachObjectOfType<SortingGroup>([&](SortingGroup* group) {
            const GameObject& go = *group->gameObject();
            // A nested group is reached through its outermost one; listing it here would draw it
            // twice.
            if (!group->Enabled() || InsideAnotherGroup(go)) return true;
            _top.push_back({group->sortingOrder, go.transform()->Position().y, seq++, nullptr, &go, 0, 0});
            return true;
        });
        for (DrawNode& top : _top) {
            const size_t at = _nodes.size();
            // CollectGroup works on entries of _nodes, so the group gets a copy there, and the
            // resulting range is copied back to the entry in _top, which is the one drawn.
            _nodes.push_back(top);
            CollectGroup(at);
            top.partsBegin = _nodes[at].partsBegin;
            top.partsEnd = _nodes[at].partsEnd;
        }
        std::sort(_grouped.begin(), _grouped.end());
        for (size_t i = 0; i < _renderers.size(); ++i)
            if (!Contains(_grouped, _renderers[i]))
                _top.push_back({_renderers[i]->sortingOrder, _renderers[i]->transform()->Position().y, i, _renderers[i],
                                nullptr, 0, 0});
        // Lower order first, then higher y, so that what stands lower covers what is behind it: at
        // equal order, y 5 is drawn before y 2. seq settles the remaining ties.
        std::sort(_top.begin(), _top.end(), [](const DrawNode& a, const DrawNode& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.y != b.y) return a.y > b.y;
            return a.seq < b.seq;
        });
        for (const DrawNode& item : _top) DrawNodeTree(item, renderer, *camera);
    }
    // A copy of the list (not of the overlays): an overlay may add or remove overlays.
    _overlaysDrawn = _overlays;
    // The shared pointers keep an overlay alive while it runs even if it removes itself; one
    // removed by an earlier overlay is still drawn this frame.
    for (const auto& overlay : _overlaysDrawn) Engine::Guard(nullptr, [&] { overlay->draw(renderer); });
}

}  // namespace engine
