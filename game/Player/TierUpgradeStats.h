#pragma once
// The three stats a generator or an assistant shows for its next tier: stack, speed and stamina, each the bonus
// of the current tier against the next one's.
#include "game/Configuration/UpgradeConfiguration.h"
#include "game/UI/UpgradeStat.h"

#include <cstddef>
#include <vector>

namespace game {

struct TierStatLabels {
    const char* stack;
    const char* speed;
    const char* stamina;
};

// Throws std::out_of_range when a table is shorter than the next tier, std::bad_optional_access when absent.
std::vector<UpgradeStat> TierUpgradeStats(const UpgradeConfiguration& upgrade, size_t tier, const TierStatLabels& labels);

}  // namespace game
