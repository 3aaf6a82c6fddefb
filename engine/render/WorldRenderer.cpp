/*
 * Hands the draw order to field visitors under the name "sortingOrder".
 */
#include "engine/render/WorldRenderer.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void WorldRenderer::VisitFields(FieldVisitor& v) { v.Field("sortingOrder", sortingOrder); }

}  // namespace engine
