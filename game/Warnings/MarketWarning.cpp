/*
 * Ties one icon to one source and turns a press into a camera visit. The listener is added once in
 * Awake, while Initialize can run again when the icon serves another source, so a press acts on
 * whichever source was bound last.
 */
#include "game/Warnings/MarketWarning.h"

#include "game/Cameras/CameraManager.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MarketWarning);

void MarketWarning::VisitFields(engine::FieldVisitor& v) {
    v.Field("icon", icon);
    v.Field("button", button);
}

void MarketWarning::Awake() { button->onClick.AddListener(this, &MarketWarning::OnButtonClicked); }

void MarketWarning::OnDestroy() {
    // The button can be destroyed before this component, so its handle is checked first.
    if (auto* own = button.Get()) own->onClick.RemoveListener(this, &MarketWarning::OnButtonClicked);
}

void MarketWarning::Initialize(IMarketWarning* warning) {
    _warning = warning;
    icon->sprite = warning->Icon();
}

void MarketWarning::OnButtonClicked() {
    CameraManager* camera = CameraManager::Instance();
    IMarketWarning* source = _warning.Get();
    // While the camera shows something else the press is dropped, not queued.
    if (!camera || !source || !camera->IsFollowingPlayer()) return;
    camera->AddFollowTarget(source->transform(), FocusDuration, FocusZoom);
}

}  // namespace game
