#include "engine/ui/ScrollRect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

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
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* rt = viewport.Get()) return rt;
    return GetComponent<RectTransform>();
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* rt = content.Get();
    if (!rt) return;
    _dragging = _draggedThisFrame = true;
    _previousContent = rt->anchoredPosition;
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
    _draggedThisFrame = true;
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    RectTransform* rt = content.Get();
    const float dt = Time::UnscaledDeltaTime();
    if (!rt || dt <= 0.0f) return;
    if (_dragging || _draggedThisFrame) {
        // The speed of the last frames, smoothed, is what a release carries on with.
        const Vector2 speed = (rt->anchoredPosition - _previousContent) / dt;
        _velocity = inertia ? Vector2::Lerp(_velocity, speed, std::min(1.0f, dt * 10.0f)) : Vector2{};
    } else if (_velocity != Vector2{}) {
        const float keep = std::pow(decelerationRate, dt);
        for (float* axis : {&_velocity.x, &_velocity.y}) {
            *axis *= keep;
            if (std::abs(*axis) < 1.0f) *axis = 0.0f;
        }
        rt->anchoredPosition += _velocity * dt;
        // Gliding into an end stops there.
        const Vector2 shift = KeepContentInView();
        if (shift.x != 0.0f) _velocity.x = 0.0f;
        if (shift.y != 0.0f) _velocity.y = 0.0f;
    }
    _previousContent = rt->anchoredPosition;
    _draggedThisFrame = false;
}

void ScrollRect::OnDisable() {
    _dragging = _draggedThisFrame = false;
    _velocity = {};
}

Vector2 ScrollRect::KeepContentInView() {
    RectTransform* rt = content.Get();
    RectTransform* view = Viewport();
    if (!rt || !view) return {};
    RectTransform::Placement parent = rt->ParentPlacement();
    RectF c = rt->PlaceIn(parent).CanvasRect();
    RectF v = view->CanvasRect();
    Vector2 shift{};
    if (horizontal) shift.x = Correction(c.x, c.x + c.width, v.x, v.x + v.width, false);
    if (vertical) shift.y = Correction(c.y, c.y + c.height, v.y, v.y + v.height, true);
    const Vector2 moved = parent.ToLayout(shift) - parent.ToLayout(Vector2{});
    rt->anchoredPosition += moved;
    return moved;
}

}  // namespace engine
