#pragma once
// The upgrade tiers of a generator or an assistant, indexed by tier. Each array may be absent, which is not the
// same as empty: only an upgradeable object must have its bonus arrays, and an empty one passes.
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace game {

class UpgradeConfiguration {
public:
    using Tiers = std::optional<std::vector<int32_t>>;

    UpgradeConfiguration() = default;
    UpgradeConfiguration(Tiers tierUpgradeCosts, Tiers stackTiers, Tiers speedTiers, Tiers staminaTiers)
        : TierUpgradeCosts(std::move(tierUpgradeCosts)), StackTiers(std::move(stackTiers)),
          SpeedTiers(std::move(speedTiers)), StaminaTiers(std::move(staminaTiers)) {}

    // Entry t: money from tier t to t + 1 at rank 1; the length is the maximum tier.
    Tiers TierUpgradeCosts;
    // Entry t: products added to the base stack at tier t.
    Tiers StackTiers;
    // Entry t: percent of speed gained at tier t.
    Tiers SpeedTiers;
    // Entry t: percent of stamina gained at tier t.
    Tiers StaminaTiers;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("TierUpgradeCosts", TierUpgradeCosts);
        v.Field("StackTiers", StackTiers);
        v.Field("SpeedTiers", SpeedTiers);
        v.Field("StaminaTiers", StaminaTiers);
    }
};

}  // namespace game
