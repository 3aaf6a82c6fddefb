/*
 * Works out the hole's rect afresh on each call, taking the fit target first and the object's own
 * RectTransform second, so nothing here needs refreshing when either one moves.
 */
#include "engine/ui/MaskHole.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MaskHole);

void MaskHole::VisitFields(FieldVisitor& v) {
    v.Field("overlay", overlay);
    v.Field("fitTarget", fitTarget);
}

RectF MaskHole::HoleRect() const {
    if (RectTransform* target = fitTarget.Get()) return target->CanvasRect();
    if (auto* own = GetComponent<RectTransform>()) return own->CanvasRect();
    return {};
}

}  // namespace engine
