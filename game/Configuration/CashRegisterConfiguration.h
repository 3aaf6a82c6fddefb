#pragma once
#include "game/Configuration/MarketUnlockableObjectConfiguration.h"

namespace game {

// The cash register (identity CASHREGISTER).
class CashRegisterConfiguration : public MarketUnlockableObjectConfiguration {
public:
    // A new market record has the register unlocked and holding the money for the first shelf and generator.
    bool UnlockedByDefault = false;

    void VisitFields(engine::FieldVisitor& v) {
        MarketUnlockableObjectConfiguration::VisitFields(v);
        v.Field("UnlockedByDefault", UnlockedByDefault);
    }
};

}  // namespace game
