#include "engine/ui/ScrollRect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect);

namespace {

// The shift (along one axis) that makes content [lo, hi] cover view [viewLo, viewHi], or pins smaller content
// at the view's start (the top for a column, the left for a row).
float Correction(float lo, float hi, float viewLo, float viewHi, bool startIsHigh) {
    if (hi - lo <= viewHi - viewLo) return startIsHigh ? viewHi - hi : viewLo - lo;
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0.0f;
}

}  // namespace

void ScrollRect::VisitFields(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* rt = viewport.Get()) return rt;
    return GetComponent<RectTransform>();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* rt = content.Get();
    if (!rt) return;
    _dragging = true;
    // From where the finger went down, so the content keeps up with the finger past the drag threshold.
    _dragStartPointer = e.pressPosition;
    _dragStartContent = rt->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* rt = content.Get();
    if (!_dragging || !rt) return;
    RectTransform::Placement parent = rt->ParentPlacement();
    Vector2 moved = parent.ToLayout(e.position) - parent.ToLayout(_dragStartPointer);
    rt->anchoredPosition = _dragStartContent + Vector2{horizontal ? moved.x : 0.0f, vertical ? moved.y : 0.0f};
    KeepContentInView();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::KeepContentInView() {
    RectTransform* rt = content.Get();
    RectTransform* view = Viewport();
    if (!rt || !view) return;
    RectTransform::Placement parent = rt->ParentPlacement();
    RectF c = rt->PlaceIn(parent).CanvasRect();
    RectF v = view->CanvasRect();
    Vector2 shift{};
    if (horizontal) shift.x = Correction(c.x, c.x + c.width, v.x, v.x + v.width, false);
    if (vertical) shift.y = Correction(c.y, c.y + c.height, v.y, v.y + v.height, true);
    rt->anchoredPosition += parent.ToLayout(shift) - parent.ToLayout(Vector2{});
}

}  // namespace engine
