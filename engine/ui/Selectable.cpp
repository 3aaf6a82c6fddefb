/*
 * Keeps a control's tint in step with its state. The pointer events only set _pressed, and
 * LateUpdate picks the colour anew each time, so a change to interactable or to a group above
 * needs no notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiParts.h"

namespace engine {

void Selectable::VisitFields(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const GameObject* go = gameObject(); go; go = go->Parent()) {
        for (const auto& c : go->Components()) {
            // Disabled and destroyed groups do not count, but a single active one that is not
            // interactable blocks the control, whatever nearer groups say.
            if (!(UiParts::Of(*c) & UiParts::Group) || c->IsDestroyed() || !c->Enabled()) continue;
            if (!static_cast<const CanvasGroup*>(c.get())->interactable) return false;
        }
    }
    return true;
}

void Selectable::OnPointerDown(const PointerEventData&) { _pressed = true; }

void Selectable::OnPointerUp(const PointerEventData&) { _pressed = false; }

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return UiParts::GraphicOf(*gameObject());
}

void Selectable::OnDisable() {
    // A disabled component receives no pointer-up, so the press must end here or it would still
    // show after re-enabling.
    _pressed = false;
    if (Graphic* g = TargetGraphic()) g->SetStateTint(normalColor);
}

void Selectable::LateUpdate() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    g->SetStateTint(!IsInteractable() ? disabledColor : (_pressed ? pressedColor : normalColor));
}

}  // namespace engine
