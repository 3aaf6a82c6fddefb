#pragma once
// The mascot's upgrade table, fixed in the program (not authored).
#include <cstdint>
#include <vector>

namespace game {

class PlayerConfiguration {
public:
    // Products carried at tier 0.
    int32_t MaxStack = 4;
    // Money for the upgrades to tiers 1, 2 and 3; not multiplied by any rank. The length is the maximum tier.
    std::vector<int32_t> UpgradeTierCosts{10, 150, 400};
    // Products added at tiers 0 to 3.
    std::vector<int32_t> StackTiers{0, 1, 2, 4};
};

}  // namespace game
