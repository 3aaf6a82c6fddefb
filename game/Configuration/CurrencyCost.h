#pragma once
#include "game/Configuration/CurrencyType.h"
#include "game/Configuration/Cost.h"

#include <cstdint>

namespace game {

// Paid at once in money or gems.
class CurrencyCost final : public Cost {
public:
    game::CurrencyType CurrencyType = game::CurrencyType::Money;
    int32_t Amount = 0;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("CurrencyType", CurrencyType);
        v.Field("Amount", Amount);
    }
};

}  // namespace game
