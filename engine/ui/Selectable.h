#pragma once
// Base of the controls the pointer works (buttons, toggles): whether it is interactable (its own flag and every
// canvas group above), and its look by state, tinted into its target graphic: normal, pressed while the pointer
// is held on it, disabled while not interactable. A control that is not interactable still blocks the pointer.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    // The graphic that shows the state; the Graphic on the control's own object when not set.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void VisitFields(FieldVisitor& v) override;

    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    Graphic* TargetGraphic() const;

    bool _pressed = false;
};

}  // namespace engine
