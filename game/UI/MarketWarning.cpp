/*
 * Shows the icon of the warning handed to Initialize and keeps its click listener attached from
 * Awake to OnDestroy.
 */
#include "game/UI/MarketWarning.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MarketWarning);

void MarketWarning::VisitFields(engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("button", button);
}

void MarketWarning::Awake() { button->onClick.AddListener(this, &MarketWarning::OnButtonClicked); }

void MarketWarning::OnDestroy() {
    if (auto* own = button.Get()) own->onClick.RemoveListener(this, &MarketWarning::OnButtonClicked);
}

// The pointer must not be null, since its icon is read at once.
void MarketWarning::Initialize(IMarketWarning* warning) {
    _warning = warning;
    icon->sprite = warning->Icon();
}

void MarketWarning::OnButtonClicked() {}

}  // namespace game
