/*
 * Answers raycast checks from the target hole's rectangle, asked for on each call, so a hole that
 * moves or is switched off needs no notification here.
 */
#include "engine/ui/TouchFilter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/MaskHole.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TouchFilter);

void TouchFilter::VisitFields(FieldVisitor& v) { v.Field("target", _target); }

bool TouchFilter::IsRaycastLocationValid(Vector2 canvasPoint) const {
    MaskHole* hole = _target.Get();
    if (!hole || !hole->IsActiveAndEnabled()) return true;
    return !hole->HoleRect().Contains(canvasPoint);
}

}  // namespace engine
