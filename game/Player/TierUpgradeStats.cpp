/*
 * Formats the current and the next tier's bonus from three upgrade tables into display rows.
 */
#include "game/Player/TierUpgradeStats.h"

#include <fmt/format.h>

namespace game {

std::vector<UpgradeStat> TierUpgradeStats(const UpgradeConfiguration& upgrade, size_t tier, const TierStatLabels& labels) {
    // Both tier and tier + 1 are read, so the last tier throws. With speeds 0, 10, 20, tier 1
    // shows "+10%" and "+20%".
    const auto& stack = upgrade.StackTiers.value();
    const auto& speed = upgrade.SpeedTiers.value();
    const auto& stamina = upgrade.StaminaTiers.value();
    return {
        UpgradeStat(labels.stack, fmt::format("+{0}", stack.at(tier)), fmt::format("+{0}", stack.at(tier + 1))),
        UpgradeStat(labels.speed, fmt::format("+{0}%", speed.at(tier)), fmt::format("+{0}%", speed.at(tier + 1))),
        UpgradeStat(labels.stamina, fmt::format("+{0}%", stamina.at(tier)), fmt::format("+{0}%", stamina.at(tier + 1))),
    };
}

}  // namespace game
