/*
 * Formats the current and the next tier's table entries as display strings, one row per stat. With
 * stack entries 3 and 5 the first row reads "+3" against "+5"; speed and stamina also get a
 * percent sign.
 */
#include "game/GameState/TierUpgradeStats.h"

#include "game/Configuration/TierTable.h"
#include "game/Utils/SaturatingMath.h"

#include <fmt/format.h>

namespace game {

std::vector<UpgradeStat> TierUpgradeStats(const UpgradeConfiguration& upgrade, int32_t tier, const TierStatLabels& labels) {
    // A plain tier + 1 would overflow at the largest int32_t, which is undefined behaviour.
    const int32_t next = SaturatingAdd(tier, 1);
    const auto& stack = upgrade.StackTiers;
    const auto& speed = upgrade.SpeedTiers;
    const auto& stamina = upgrade.StaminaTiers;
    return {
        UpgradeStat(labels.stack, fmt::format("+{0}", TierEntry(stack, tier)), fmt::format("+{0}", TierEntry(stack, next))),
        UpgradeStat(labels.speed, fmt::format("+{0}%", TierEntry(speed, tier)), fmt::format("+{0}%", TierEntry(speed, next))),
        UpgradeStat(labels.stamina, fmt::format("+{0}%", TierEntry(stamina, tier)),
                    fmt::format("+{0}%", TierEntry(stamina, next))),
    };
}

}  // namespace game
