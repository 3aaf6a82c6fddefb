#pragma once
// An on/off control: a click while interactable flips isOn, shows or hides its check graphic and raises
// onValueChanged with the new value.
#include "engine/events/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    SceneEvent<bool> onValueChanged;

    void VisitFields(FieldVisitor& v) override;

    bool IsOn() const { return _isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void Awake() override;

private:
    void ShowGraphic();

    bool _isOn = true;
};

}  // namespace engine
