/*
 * Ties each body part's sprite name to its JSON key; the base class's VisitFields calls this after
 * the common fields.
 */
#include "game/Configuration/NibboltSkin.h"

namespace game {

void NibboltSkin::VisitOwnFields(engine::FieldVisitor& v) {
    v.Field("HEAD", HEAD);
    v.Field("BODY", BODY);
    v.Field("ARM_L", ARM_L);
    v.Field("ARM_R", ARM_R);
    v.Field("LEG_L", LEG_L);
    v.Field("LEG_R", LEG_R);
    v.Field("EAR_L", EAR_L);
    v.Field("EAR_R", EAR_R);
}

}  // namespace game
