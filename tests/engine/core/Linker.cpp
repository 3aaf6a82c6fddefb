/*
 * Registers the component type and hands each of its eleven fields to a visitor under the field's
 * own name, object and component references first, plain values after.
 */
#include "Linker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Linker);

void Linker::VisitFields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("anchor", anchor);
    v.Field("probe", probe);
    v.Field("count", count);
    v.Field("level", level);
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("note", note);
    v.Field("offset", offset);
    v.Field("tint", tint);
    v.Field("steps", steps);
}

}  // namespace engine
