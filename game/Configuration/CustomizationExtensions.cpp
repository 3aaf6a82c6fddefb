/*
 * Builds the bonus texts shown to the player; the overload for a whole stat puts sign and value
 * before the name it gets from the overload for the type.
 */
#include "game/Configuration/CustomizationExtensions.h"

#include <fmt/format.h>

namespace game {

std::string CustomizationExtensions::ToReadableString(CustomizationItemStatType type) {
    switch (type) {
        case CustomizationItemStatType::PlayerSpeed: return "Player Speed";
        case CustomizationItemStatType::WorkersSpeed: return "Workers Speed";
        case CustomizationItemStatType::MachinesSpeed: return "Machines Speed";
    }
    return "";
}

std::string CustomizationExtensions::ToReadableString(const CustomizationItemStat& stat) {
    // A Value of 2.5 for WorkersSpeed gives "+ 2.5% Workers Speed".
    return fmt::format("+ {0}{1} {2}", stat.Value, "%", ToReadableString(stat.Type));
}

}  // namespace game
