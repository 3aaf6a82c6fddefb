#pragma once
// The three stats a generator or an assistant shows for its next tier: stack, speed and stamina, each the bonus
// of the current tier against the next one's.
#include "game/Configuration/UpgradeConfiguration.h"
#include "game/GameState/UpgradeStat.h"

#include <cstdint>
#include <vector>

namespace game {

struct TierStatLabels {
    const char* stack;
    const char* speed;
    const char* stamina;
};

// The tables are read in range (TierEntry): a short or absent table never throws.
std::vector<UpgradeStat> TierUpgradeStats(const UpgradeConfiguration& upgrade, int32_t tier, const TierStatLabels& labels);

}  // namespace game
