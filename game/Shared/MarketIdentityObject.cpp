/*
 * Makes the identity available to field visitors under the name "Identity".
 */
#include "game/Shared/MarketIdentityObject.h"

#include "engine/core/FieldVisitor.h"

namespace game {

void MarketIdentityObject::VisitFields(engine::FieldVisitor& v) { v.Field("Identity", Identity); }

}  // namespace game
