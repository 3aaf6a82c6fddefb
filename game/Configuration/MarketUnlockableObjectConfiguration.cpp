/*
 * Names each setting once for a field visitor, whose mode decides whether the values are read or
 * written. The strings are the keys in the data, so changing one breaks existing assets.
 */
#include "game/Configuration/MarketUnlockableObjectConfiguration.h"

namespace game {

void MarketUnlockableObjectConfiguration::VisitFields(engine::FieldVisitor& v) {
    v.Field("IsUnlockable", IsUnlockable);
    v.Field("UnlockPrice", UnlockPrice);
    v.Field("Unlocks", Unlocks);
    v.Field("ShowArrowIndicatorOnUnlockableDuringFTUE", ShowArrowIndicatorOnUnlockableDuringFTUE);
    v.Field("ShowArrowIndicatorOnUnlockedDuringFTUE", ShowArrowIndicatorOnUnlockedDuringFTUE);
    v.Field("GemsDropAmount", GemsDropAmount);
    v.Field("AdTicketsDropAmount", AdTicketsDropAmount);
}

}  // namespace game
