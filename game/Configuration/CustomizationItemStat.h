#pragma once
#include "game/Configuration/CustomizationItemStatType.h"

#include "engine/core/FieldVisitor.h"

namespace game {

// One bonus of a cosmetic item, in percent points.
class CustomizationItemStat {
public:
    CustomizationItemStatType Type = CustomizationItemStatType::PlayerSpeed;
    float Value = 0.0f;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("Type", Type);
        v.Field("Value", Value);
    }
};

}  // namespace game
