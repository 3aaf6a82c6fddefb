/*
 * Registers the component and passes its one serialised field, the sorting order, to the visitor.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SortingGroup);

void SortingGroup::VisitFields(FieldVisitor& v) { v.Field("sortingOrder", sortingOrder); }

}  // namespace engine
