#pragma once
// A control that runs its onClick listeners when clicked while interactable: the calls wired in scene data
// first, then those added at run time, in order.
#include "engine/events/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<> onClick;

    void VisitFields(FieldVisitor& v) override;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
