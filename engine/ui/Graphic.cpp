/*
 * Multiplies colour and state tint per channel, with the group alpha applied to alpha only,
 * leaving the stored colour unchanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Graphic::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * _stateTint.r, color.g * _stateTint.g, color.b * _stateTint.b,
            color.a * _stateTint.a * groupAlpha};
}

}  // namespace engine
