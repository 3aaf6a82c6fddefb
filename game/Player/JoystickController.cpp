/*
 * Turns the touch of one finger into a steering direction, moving the base and the knob as a pair.
 * OnPointerDown claims the finger in currentPointerId, OnDrag moves the knob and, when needed, the
 * base, and EndTouch gives the claim up. The handlers in between compare ids with the claim, and
 * an empty claim matches no finger. GetDirection reads nothing but the knob.
 */
#include "game/Player/JoystickController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"

#include <cmath>

namespace game {

ENGINE_REGISTER_COMPONENT(JoystickController);

void JoystickController::VisitFields(engine::FieldVisitor& v) {
    v.Field("_hiddenByDefault", _hiddenByDefault);
    v.Field("Knob", Knob);
    v.Field("PointerDown", PointerDown);
    v.Field("knobBackgroundTransform", knobBackgroundTransform);
    v.Field("pressedOpacity", pressedOpacity);
    v.Field("defaultOpacity", defaultOpacity);
    v.Field("_isStatic", _isStatic);
}

void JoystickController::Awake() {
    if (engine::RectTransform* base = knobBackgroundTransform.Get())
        _knobBackgroundCanvasGroup = base->GetComponent<engine::CanvasGroup>();
    if (engine::CanvasGroup* group = _knobBackgroundCanvasGroup.Get()) defaultOpacity = group->alpha;
}

void JoystickController::Start() {
    if (engine::FloatingJoystick* knob = Knob.Get()) knob->isStatic = _isStatic;
    if (engine::RectTransform* base = knobBackgroundTransform.Get()) base->gameObject()->SetActive(!_hiddenByDefault);
}

void JoystickController::Show(bool show) { gameObject()->SetActive(show); }

MoveDirectionEnum JoystickController::GetDirection() const {
    const engine::FloatingJoystick* knob = Knob.Get();
    if (!knob) return MoveDirectionEnum::None;
    const engine::Vector2 value = knob->UnclampedValue();
    // The larger axis wins and a tie goes to the vertical one: (-0.8, 0.3) gives Left, (0.5, 0.5)
    // gives Up and (0, 0) falls through to None.
    if (std::fabs(value.x) > std::fabs(value.y)) {
        if (value.x > 0.0f) return MoveDirectionEnum::Right;
        if (value.x < 0.0f) return MoveDirectionEnum::Left;
        return MoveDirectionEnum::None;
    }
    if (value.y > 0.0f) return MoveDirectionEnum::Up;
    if (value.y < 0.0f) return MoveDirectionEnum::Down;
    return MoveDirectionEnum::None;
}

void JoystickController::OnPointerDown(const engine::PointerEventData& e) {
    // A second finger that lands during a touch does not take over when the first lifts; it has to
    // press again.
    if (currentPointerId) return;
    currentPointerId = e.pointerId;
    PointerDown.Invoke();
    BeginTouch(e.position);
}

void JoystickController::BeginTouch(engine::Vector2 at) {
    if (_isPressed) return;
    _isPressed = true;
    if (engine::RectTransform* base = knobBackgroundTransform.Get()) {
        base->gameObject()->SetActive(true);
        base->SetPivotCanvasPosition(at);
    }
    SetBaseOpacity(pressedOpacity);
    if (engine::FloatingJoystick* knob = Knob.Get()) knob->SetNeutralPosition(at);
}

void JoystickController::OnDrag(const engine::PointerEventData& e) {
    if (currentPointerId != e.pointerId || !_isPressed || !engine::Input::PointerHeld()) return;
    engine::FloatingJoystick* knob = Knob.Get();
    if (!knob) return;
    knob->Drag(e.position);
    engine::RectTransform* base = knobBackgroundTransform.Get();
    if (!base) return;
    // A finger beyond the knob's reach pulls the base after it, so turning back steers at once.
    const engine::Vector2 centre = base->PivotCanvasPosition();
    const engine::Vector2 toFinger = e.position - centre;
    const float distance = toFinger.Magnitude();
    // With the centre at (0, 0), the finger at (100, 0) and a reach of 60, beyond is 40 and the
    // base moves to (40, 0), leaving the finger exactly 60 away. A finger on the centre returns
    // before the division as long as the reach is not negative.
    const float beyond = distance - knob->MaxTravel();
    if (beyond <= 0.0f) return;
    const engine::Vector2 moved = centre + toFinger * (beyond / distance);
    base->SetPivotCanvasPosition(moved);
    knob->SetNeutralPosition(moved);
    // Repeated because the rest point has just moved: the first Drag was measured from the old
    // one.
    knob->Drag(e.position);
}

void JoystickController::OnEndDrag(const engine::PointerEventData& e) {
    // After a release the claim is already empty, so a late end of drag stops here; EndTouch has
    // ended the knob's drag itself.
    if (currentPointerId != e.pointerId) return;
    if (engine::FloatingJoystick* knob = Knob.Get()) knob->EndDrag();
}

void JoystickController::OnPointerUp(const engine::PointerEventData& e) {
    if (currentPointerId != e.pointerId) return;
    EndTouch();
}

// The release comes before the end of the drag, and the knob must rest from the release on.
void JoystickController::EndTouch() {
    _isPressed = false;
    engine::RectTransform* base = knobBackgroundTransform.Get();
    if (base) base->gameObject()->SetActive(!_hiddenByDefault);
    SetBaseOpacity(defaultOpacity);
    if (engine::FloatingJoystick* knob = Knob.Get()) {
        knob->EndDrag();
        // The base stays where the drag pulled it, so the knob's rest point is set there too.
        if (base) knob->SetNeutralPosition(base->PivotCanvasPosition());
    }
    currentPointerId.reset();
}

void JoystickController::SetBaseOpacity(float opacity) {
    if (engine::CanvasGroup* group = _knobBackgroundCanvasGroup.Get()) group->alpha = opacity;
}

}  // namespace game
