/*
 * Walks a UI tree depth first and flattens it into lists of graphics and holes. Rebuild and
 * Collect seed the walk with a root placement; Visit copies what it inherits, changes the copy for
 * its own object and hands it to each child, so siblings never see one another's alpha, clip or
 * placement. An object's graphics are listed before its children's, which makes list order draw
 * order. OnEnable and OnDisable keep the canvas registered with UiSystem.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MaskHole.h"
#include "engine/ui/RectIntersection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

namespace {

std::optional<RectF> Narrow(const std::optional<RectF>& clip, const RectF& by) {
    return clip ? RectIntersection(*clip, by) : by;
}

}  // namespace

// What an element takes from the elements above it.
struct Canvas::Inherited {
    RectTransform::Placement placement;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<RectF> clip;
    const GameObject* viewport = nullptr;  // a scroll view's viewport further down, which clips its children
};

void Canvas::VisitFields(FieldVisitor& v) { v.Field("sortOrder", sortOrder); }

// A viewport 540 pixels wide over the 1080-unit reference gives 0.5.
float Canvas::ScaleFactor() { return Screen::CanvasViewport().width / ReferenceRect().width; }

void Canvas::OnEnable() { Engine::Current().System<UiSystem>().AddCanvas(this); }

// FindSystem may find no UiSystem, and then there is no list to leave.
void Canvas::OnDisable() {
    if (auto* ui = Engine::Current().FindSystem<UiSystem>()) ui->RemoveCanvas(this);
}

struct Canvas::Lists {
    std::vector<Item>& items;
    std::vector<Hole>& holes;
};

void Canvas::Rebuild() { Collect(gameObject(), ReferenceRect(), _items, _holes); }

void Canvas::Collect(GameObject* root, const RectF& rootRect, std::vector<Item>& items, std::vector<Hole>& holes) {
    items.clear();
    holes.clear();
    Inherited top;
    top.placement = RectTransform::CanvasPlacement();
    top.placement.layout = rootRect;
    Lists out{items, holes};
    Visit(root, top, true, out);
}

void Canvas::Visit(GameObject* go, const Inherited& from, bool isRoot, Lists& out) {
    if (!go->ActiveInHierarchy() || go->IsDestroyed()) return;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    ScrollRect* scroll = nullptr;
    uint32_t present = 0;
    for (const auto& c : go->Components()) {
        Component* component = c.get();
        if (component->IsDestroyed()) continue;
        const uint32_t parts = UiParts::Of(*component);
        present |= parts;
        // Tested before Enabled(), so a nested canvas cuts its subtree out of this walk even while
        // its component is disabled.
        if (!isRoot && (parts & (UiParts::CanvasRoot | UiParts::WorldRoot))) return;  // drawn by itself
        if ((parts & UiParts::Rect) && !rect) rect = static_cast<RectTransform*>(component);
        // A disabled group, layout or scroll view has no effect, but the rect above counts either
        // way.
        if (!component->Enabled()) continue;
        if (parts & UiParts::Group) group = static_cast<CanvasGroup*>(component);
        if (parts & UiParts::Layout) layout = static_cast<LayoutGroup*>(component);
        if (parts & UiParts::Scroll) scroll = static_cast<ScrollRect*>(component);
    }

    Inherited here = from;
    if (!isRoot && rect) {
        // Fitting changes sizeDelta, so it comes first for the placement to use the fitted size.
        if (layout && layout->fitContent) layout->FitOwnSize(*rect, from.placement.layout);
        here.placement = rect->PlaceIn(from.placement);
    }
    if (group) {
        here.alpha *= group->alpha;
        here.blocksRaycasts = here.blocksRaycasts && group->blocksRaycasts;
    }
    const RectF canvasRect = here.placement.CanvasRect();
    if (present & (UiParts::Graphic | UiParts::Hole)) {
        for (const auto& c : go->Components()) {
            Component* component = c.get();
            if (!component->IsActiveAndEnabled()) continue;
            const uint32_t parts = UiParts::Of(*component);
            if (parts & UiParts::Graphic) {
                out.items.push_back({static_cast<Graphic*>(component), canvasRect, here.alpha, here.blocksRaycasts, here.clip});
            } else if (parts & UiParts::Hole) {
                out.holes.push_back({static_cast<MaskHole*>(component), static_cast<MaskHole*>(component)->HoleRect()});
            }
        }
    }
    // Needs this object's finished placement, and must run before the children are visited because
    // it sets the rects they are laid out with.
    if (layout) layout->ArrangeChildren(here.placement.layout);

    // The clip narrows only after this object's own graphics were listed, so a viewport cuts what
    // lies below it but not its own background.
    if (go == from.viewport) {
        here.clip = Narrow(here.clip, canvasRect);
        here.viewport = nullptr;
    }
    if (scroll) {
        RectTransform* view = scroll->Viewport();
        // With no separate viewport the scroll object clips its children itself. Otherwise the
        // clip waits until the walk reaches the viewport, and the viewport's siblings stay
        // unclipped.
        if (!view || view == rect) {
            here.clip = Narrow(here.clip, canvasRect);
        } else {
            here.viewport = view->gameObject();
        }
    }
    const auto& children = go->transform()->Children();
    for (size_t i = 0; i < children.size(); ++i) Visit(children[i]->gameObject(), here, false, out);
}

}  // namespace engine
