/*
 * Holds the registered canvases and, for both hit tests and painting, rebuilds them before walking
 * their items. Painting goes from the first item of the bottom canvas to the last of the top one
 * and Raycast goes the opposite way, so what is painted last is hit first. Mask holes change only
 * the painting here; whether the pointer passes through one is decided by the raycast filters.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/RectIntersection.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

// Every filter on the object and above it must let the point through.
bool PassesFilters(const GameObject* go, Vector2 point) {
    // The walk starts at the hit object and climbs to the root, so a filter on a parent also
    // covers its children; filters that are switched off have no say.
    for (; go; go = go->Parent())
        for (const auto& c : go->Components())
            if (auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
                filter && c->IsActiveAndEnabled() && !filter->IsRaycastLocationValid(point))
                return false;
    return true;
}

// The parts of rect outside hole: up to four strips.
void Subtract(const RectF& rect, const RectF& hole, std::vector<RectF>& out) {
    float x0 = std::max(rect.x, hole.x), x1 = std::min(rect.x + rect.width, hole.x + hole.width);
    float y0 = std::max(rect.y, hole.y), y1 = std::min(rect.y + rect.height, hole.y + hole.height);
    // No overlap, or only a shared edge: the rect stays whole.
    if (x0 >= x1 || y0 >= y1) {
        out.push_back(rect);
        return;
    }
    const float top = rect.y + rect.height, right = rect.x + rect.width;
    // The upper and lower strips take the full width and the side strips only the hole's height,
    // so none overlap and a translucent overlay is not blended twice. A 20x20 hole at (40, 40) in
    // a 100x100 rect leaves two 100x40 strips and two 40x20 ones.
    if (y1 < top) out.push_back({rect.x, y1, rect.width, top - y1});
    if (y0 > rect.y) out.push_back({rect.x, rect.y, rect.width, y0 - rect.y});
    if (x0 > rect.x) out.push_back({rect.x, y0, x0 - rect.x, y1 - y0});
    if (x1 < right) out.push_back({x1, y0, right - x1, y1 - y0});
}

// Each hole cuts the fragments left by the holes before it, so overlapping holes work; a rect that
// is wholly covered ends with no fragments.
std::vector<RectF> Uncovered(const RectF& rect, const std::vector<RectF>& holes) {
    std::vector<RectF> fragments{rect};
    for (const RectF& hole : holes) {
        std::vector<RectF> next;
        for (const RectF& fragment : fragments) Subtract(fragment, hole, next);
        fragments = std::move(next);
    }
    return fragments;
}

void DrawClipped(Renderer2D& renderer, const Canvas::Item& item, const std::optional<RectF>& clip) {
    if (clip) renderer.PushClip(*clip);
    // The graphic gets its full rect even for a fragment: the clip cuts the picture instead of
    // squeezing it into the strip.
    item.graphic->Draw(renderer, item.rect, item.alpha);
    if (clip) renderer.PopClip();
}

}  // namespace

void UiSystem::Run(FramePhase) { _router.Route(*this); }

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // Handles whose canvas is gone are swept out along with the one asked for.
    std::erase_if(_canvases, [canvas](const Handle<Canvas>& h) { return !h || h == canvas; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> sorted;
    for (const auto& canvas : _canvases)
        if (Canvas* live = canvas.Get()) sorted.push_back(live);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return sorted;
}

void UiSystem::RefreshLayout() {
    for (Canvas* canvas : SortedCanvases()) canvas->Rebuild();
}

GameObject* UiSystem::Raycast(Vector2 point) {
    auto canvases = SortedCanvases();
    for (Canvas* canvas : canvases) canvas->Rebuild();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const auto& items = (*c)->Items();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const Graphic* g = it->graphic;
            if (!g->raycastTarget || !it->blocksRaycasts || g->IsDestroyed() || !it->rect.Contains(point)) continue;
            // The part of a graphic that its clip hides cannot be hit.
            if (it->clip && !it->clip->Contains(point)) continue;
            if (!PassesFilters(g->gameObject(), point)) continue;
            return g->gameObject();
        }
    }
    return nullptr;
}

void UiSystem::Draw(Renderer2D& renderer) {
    auto canvases = SortedCanvases();
    // Holes first: a hole may sit in another canvas than the overlay it cuts.
    std::map<const Graphic*, std::vector<RectF>> holes;
    for (Canvas* canvas : canvases) {
        // Every canvas is rebuilt before the first is painted, since the holes must be complete by
        // then.
        canvas->Rebuild();
        for (const auto& h : canvas->Holes())
            if (const Graphic* overlay = h.hole->overlay.Get()) holes[overlay].push_back(h.rect);
    }
    for (Canvas* canvas : canvases) {
        for (const auto& item : canvas->Items()) {
            auto cut = holes.find(item.graphic);
            if (cut == holes.end()) {
                DrawClipped(renderer, item, item.clip);
                continue;
            }
            // The overlay is drawn fragment by fragment around its holes.
            for (const RectF& fragment : Uncovered(item.rect, cut->second))
                DrawClipped(renderer, item, item.clip ? RectIntersection(*item.clip, fragment) : fragment);
        }
    }
}

}  // namespace engine
