/*
 * The optional overloads answer 0 for an absent table and leave the rest to the plain ones.
 */
#include "game/Configuration/TierTable.h"

#include <algorithm>

namespace game {

int32_t MaxTierOf(const TierTable& costs) { return static_cast<int32_t>(costs.size()); }

int32_t MaxTierOf(const std::optional<TierTable>& costs) { return costs ? MaxTierOf(*costs) : 0; }

int32_t TierEntry(const TierTable& table, int32_t tier) {
    // An empty table would give clamp an upper bound of -1, below its lower bound 0, which is
    // undefined.
    if (table.empty()) return 0;
    return table[static_cast<size_t>(std::clamp(tier, 0, MaxTierOf(table) - 1))];
}

int32_t TierEntry(const std::optional<TierTable>& table, int32_t tier) { return table ? TierEntry(*table, tier) : 0; }

}  // namespace game
