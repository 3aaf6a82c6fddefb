#pragma once
#include "game/Configuration/Cost.h"

#include <cstdint>

namespace game {

// Earned by watching this many rewarded videos (an ad ticket can stand in for each); the number watched so far
// is the item's saved progress.
class AdsCost final : public Cost {
public:
    int32_t Amount = 0;

    void VisitFields(engine::FieldVisitor& v) { v.Field("Amount", Amount); }
};

}  // namespace game
