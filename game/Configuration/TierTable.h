#pragma once
// Reading the upgrade tables by tier. The tier comes from the saved game and the tables from the configuration,
// so the one may lie outside the other (a damaged save, a table shortened since): every read stays inside the
// table. A tier past its end reads the last entry, one below 0 the first, and an empty or absent table reads 0.
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

using TierTable = std::vector<int32_t>;

// The highest tier of an object whose cost table holds the money from tier t to t + 1: the number of costs.
int32_t MaxTierOf(const TierTable& costs);
int32_t MaxTierOf(const std::optional<TierTable>& costs);

int32_t TierEntry(const TierTable& table, int32_t tier);
int32_t TierEntry(const std::optional<TierTable>& table, int32_t tier);

}  // namespace game
