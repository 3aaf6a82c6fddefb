/*
 * Flips an on/off state on click and shows it by enabling or disabling a graphic. SetIsOn, which
 * clicks also use, stores and shows the state before raising onValueChanged, and does nothing when
 * the state is unchanged.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("isOn", _isOn);
    v.Field("graphic", graphic);
    v.Field("onValueChanged", onValueChanged);
}

void Toggle::Awake() { ShowGraphic(); }

void Toggle::SetIsOn(bool isOn) {
    if (_isOn == isOn) return;
    SetIsOnWithoutNotify(isOn);
    onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    _isOn = isOn;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

}  // namespace engine
