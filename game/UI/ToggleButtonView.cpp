/*
 * Passes the button's click on as Clicked and picks the sprite from _isOn. Awake draws nothing, so
 * the icon keeps its scene sprite until SetValue or RefreshView runs.
 */
#include "game/UI/ToggleButtonView.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ToggleButtonView);

void ToggleButtonView::VisitFields(engine::FieldVisitor& v) {
    v.Field("btn", btn);
    v.Field("icon", icon);
    v.Field("onIcon", onIcon);
    v.Field("offIcon", offIcon);
}

void ToggleButtonView::Awake() { btn->onClick.AddListener(this, &ToggleButtonView::OnButtonClicked); }

void ToggleButtonView::OnDestroy() {
    // The button may already be gone at teardown, hence the check.
    if (auto* button = btn.Get()) button->onClick.RemoveListener(this, &ToggleButtonView::OnButtonClicked);
}

void ToggleButtonView::OnButtonClicked() { Clicked.Raise(); }

void ToggleButtonView::SetValue(bool isOn) {
    _isOn = isOn;
    RefreshView();
}

void ToggleButtonView::RefreshView() { icon->sprite = _isOn ? onIcon : offIcon; }

}  // namespace game
