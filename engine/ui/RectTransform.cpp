/*
 * Computes where a UI element lies from its anchors, pivot and object scale. ResolvePlacement
 * climbs recursively towards the canvas and composes the placements on the way back through
 * PlaceIn, while LayoutRectIn does the anchor arithmetic in unscaled units. Nothing is cached, so
 * each query walks the parents again and sees the current fields. The setters run the same
 * arithmetic backwards and write only anchoredPosition and sizeDelta.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiParts.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

namespace {

struct Anchors {
    Vector2 min, max;
};

Anchors AnchorPoints(const RectTransform& rt, const RectF& parent) {
    return {{parent.x + parent.width * rt.anchorMin.x, parent.y + parent.height * rt.anchorMin.y},
            {parent.x + parent.width * rt.anchorMax.x, parent.y + parent.height * rt.anchorMax.y}};
}

Vector2 Mix(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// A zero scale (a popup before it pops in) folds everything onto one point; any layout point maps there.
float Unscale(float value, float offset, float scale) { return scale != 0.0f ? (value - offset) / scale : 0.0f; }

}  // namespace

Vector2 RectTransform::Placement::ToLayout(Vector2 canvas) const {
    return {Unscale(canvas.x, offset.x, scale.x), Unscale(canvas.y, offset.y, scale.y)};
}

RectF RectTransform::Placement::CanvasRect() const {
    Vector2 a = ToCanvas({layout.x, layout.y});
    Vector2 b = ToCanvas({layout.x + layout.width, layout.y + layout.height});
    // A negative scale swaps the corners, so the lower one is picked per axis and the size stays
    // non-negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void RectTransform::VisitFields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
}

RectTransform::Placement RectTransform::CanvasPlacement() { return {Canvas::ReferenceRect(), {1.0f, 1.0f}, {}}; }

RectF RectTransform::LayoutRectIn(const RectF& parentLayout) const {
    Anchors a = AnchorPoints(*this, parentLayout);
    // Anchors 0 to 1 across a 1080 wide parent with a sizeDelta.x of -40 give a width of 1040;
    // with a centred pivot and no anchoredPosition, x is 540 - 520 = 20. When both anchors
    // coincide, the size is just sizeDelta.
    Vector2 size = a.max - a.min + sizeDelta;
    Vector2 pivotPoint = Mix(a.min, a.max, pivot) + anchoredPosition;
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
    Placement out;
    out.layout = LayoutRectIn(parent.layout);
    Vector3 s = transform()->LocalScale();
    Vector2 pivotPoint{out.layout.x + out.layout.width * pivot.x, out.layout.y + out.layout.height * pivot.y};
    // canvas(p) = parent(pivot + (p - pivot) * s)
    out.scale = {s.x * parent.scale.x, s.y * parent.scale.y};
    // The offset holds the pivot still: with the pivot at 100, a scale of 0.5 and an unscaled
    // parent it is 50, so 100 maps to 100 and 200 to 150.
    out.offset = {parent.offset.x + pivotPoint.x * (1.0f - s.x) * parent.scale.x,
                  parent.offset.y + pivotPoint.y * (1.0f - s.y) * parent.scale.y};
    return out;
}

RectTransform::Placement RectTransform::ParentPlacement() const {
    for (GameObject* p = gameObject()->Parent(); p; p = p->Parent()) {
        // Tested before the rect, so a canvas's own RectTransform fields never affect its
        // children. Ancestors with neither are skipped, and their scale does not count.
        if (UiParts::CanvasOf(*p)) return CanvasPlacement();
        if (auto* rt = UiParts::RectOf(*p)) return rt->ResolvePlacement();
    }
    return CanvasPlacement();
}

RectTransform::Placement RectTransform::ResolvePlacement() const {
    if (UiParts::CanvasOf(*gameObject())) return CanvasPlacement();
    return PlaceIn(ParentPlacement());
}

Vector2 RectTransform::Size() const {
    RectF r = ResolvePlacement().layout;
    return {r.width, r.height};
}

Vector2 RectTransform::PivotCanvasPosition() const {
    Placement parent = ParentPlacement();
    RectF r = LayoutRectIn(parent.layout);
    // The element's own scale leaves its pivot in place, so the parent's map alone is enough.
    return parent.ToCanvas({r.x + r.width * pivot.x, r.y + r.height * pivot.y});
}

void RectTransform::SetPivotCanvasPosition(Vector2 canvasPoint) {
    Placement parent = ParentPlacement();
    Anchors a = AnchorPoints(*this, parent.layout);
    anchoredPosition = parent.ToLayout(canvasPoint) - Mix(a.min, a.max, pivot);
}

void RectTransform::SetLayoutRect(const RectF& target, const RectF& parentLayout) {
    Anchors a = AnchorPoints(*this, parentLayout);
    // Inverse of LayoutRectIn: a target 100 wide between anchors 300 apart needs a sizeDelta.x of
    // -200.
    sizeDelta = Vector2{target.width, target.height} - (a.max - a.min);
    Vector2 pivotPoint{target.x + target.width * pivot.x, target.y + target.height * pivot.y};
    anchoredPosition = pivotPoint - Mix(a.min, a.max, pivot);
}

}  // namespace engine
