/*
 * Turns one pointer's press, drag and release into an offset from a neutral point. The pointer
 * handlers filter by _pointerId and then go through SetNeutralPosition, Drag and EndDrag, which do
 * not check it, so other code can call those directly. Each of them moves the handle too, and
 * Direction derives its value from the stored offset when asked.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FloatingJoystick);

namespace {

Vector2 ClampMagnitude(Vector2 v, float max) {
    float m = v.Magnitude();
    return m > max ? v * (max / m) : v;
}

}  // namespace

void FloatingJoystick::VisitFields(FieldVisitor& v) {
    v.Field("background", background);
    v.Field("handle", handle);
    v.Field("radius", radius);
    v.Field("deadZone", deadZone);
    v.Field("isStatic", isStatic);
    v.Field("hideOnRelease", hideOnRelease);
}

// Not at creation: code that adds the joystick sets its fields afterwards.
void FloatingJoystick::Start() {
    RectTransform* bg = background.Get();
    // A press that came before Start has already set the neutral point and shown the background,
    // so neither is touched.
    if (!bg || _pointerId) return;
    _neutral = bg->PivotCanvasPosition();
    if (hideOnRelease && !isStatic) bg->gameObject()->SetActive(false);
}

Vector2 FloatingJoystick::Direction() const {
    if (auto scripted = Input::ScriptedJoystick()) return ClampMagnitude(*scripted, 1.0f);
    if (radius <= 0.0f) return {};
    Vector2 v = _offset / radius;
    float m = v.Magnitude();
    // The dead zone cuts without rescaling: with radius 100 and deadZone 0.2, an offset of 20
    // gives zero and one of 30 gives 0.3.
    if (m <= deadZone || m == 0.0f) return {};
    return m > 1.0f ? v / m : v;
}

Vector2 FloatingJoystick::UnclampedValue() const {
    if (auto scripted = Input::ScriptedJoystick()) return *scripted * radius;
    return _offset;
}

void FloatingJoystick::SetNeutralPosition(Vector2 canvasPoint) {
    _neutral = canvasPoint;
    PlaceHandle();
}

void FloatingJoystick::Drag(Vector2 canvasPoint) {
    _offset = canvasPoint - _neutral;
    PlaceHandle();
}

void FloatingJoystick::EndDrag() {
    _offset = {};
    PlaceHandle();
}

void FloatingJoystick::OnPointerDown(const PointerEventData& e) {
    if (_pointerId) return;
    _pointerId = e.pointerId;
    if (RectTransform* bg = background.Get()) {
        if (!isStatic) bg->SetPivotCanvasPosition(e.position);
        bg->gameObject()->SetActive(true);
        // Read back after the move, so a static background keeps its own centre as neutral and an
        // off-centre press gives a value at once.
        SetNeutralPosition(bg->PivotCanvasPosition());
    } else {
        SetNeutralPosition(e.position);
    }
    Drag(e.position);
}

void FloatingJoystick::OnDrag(const PointerEventData& e) {
    if (_pointerId == e.pointerId) Drag(e.position);
}

void FloatingJoystick::OnPointerUp(const PointerEventData& e) {
    // Releasing another finger must not end the drag; an empty _pointerId equals no id.
    if (_pointerId != e.pointerId) return;
    _pointerId.reset();
    EndDrag();
    if (RectTransform* bg = background.Get(); bg && hideOnRelease && !isStatic) bg->gameObject()->SetActive(false);
}

void FloatingJoystick::PlaceHandle() {
    if (RectTransform* h = handle.Get()) h->SetPivotCanvasPosition(_neutral + ClampMagnitude(_offset, radius));
}

}  // namespace engine
