#pragma once
// The floating joystick the mascot is steered with. It sits on the touch area (the whole floor's part of the
// screen) and drives the engine's joystick (Knob) itself: a touch puts the base and the knob under the finger, a
// finger that runs beyond the knob's reach pulls the base along, and a release brings the knob back to the base.
// One finger at a time: other fingers' presses, drags and releases are ignored. The touch area stays active
// throughout; with _hiddenByDefault only the base hides, from the first frame on and at every release.
#include "game/Player/MoveDirectionEnum.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/SceneEvent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace game {

class JoystickController final : public engine::Component, public engine::IPointerDownHandler,
                                 public engine::IPointerUpHandler, public engine::IDragHandler,
                                 public engine::IEndDragHandler {
public:
    bool _hiddenByDefault = false;
    engine::Handle<engine::FloatingJoystick> Knob;
    engine::SceneEvent<> PointerDown;
    engine::Handle<engine::RectTransform> knobBackgroundTransform;
    float pressedOpacity = 1.0f;
    // Replaced when created by the base's opacity at that moment.
    float defaultOpacity = 1.0f;
    bool _isStatic = false;

    void VisitFields(engine::FieldVisitor& v) override;

    // Shows or hides the joystick's own object.
    void Show(bool show);
    // The knob's dominant direction; None while it rests.
    MoveDirectionEnum GetDirection() const;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void BeginTouch(engine::Vector2 at);
    void EndTouch();
    void SetBaseOpacity(float opacity);

    engine::Handle<engine::CanvasGroup> _knobBackgroundCanvasGroup;
    bool _isPressed = false;
    std::optional<int> currentPointerId;
};

}  // namespace game
