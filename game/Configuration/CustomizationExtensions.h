#pragma once
// Readable texts of cosmetic bonuses, as the shop shows them.
#include "game/Configuration/CustomizationItemStat.h"
#include "game/Configuration/CustomizationItemStatType.h"

#include <string>

namespace game {

class CustomizationExtensions {
public:
    // "Player Speed", "Workers Speed", "Machines Speed"; "" for any other value.
    static std::string ToReadableString(CustomizationItemStatType type);
    // "+ 10% Player Speed".
    static std::string ToReadableString(const CustomizationItemStat& stat);
};

}  // namespace game
