#pragma once
// What the upgrades screen needs of the mascot, a generator or an assistant. Callers ask IsMaxTier before the
// cost; UpgradeTier checks neither the money nor the tier.
#include "game/GameState/UpgradeStat.h"
#include "game/Utils/ObservableVariable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class IUpgradeableViewModel {
public:
    virtual ~IUpgradeableViewModel() = default;

    // The upgrade badge.
    virtual ObservableVariable<bool>& IsNotificationActive() = 0;
    // Only unlocked objects are listed.
    virtual ObservableVariable<bool>& IsUnlocked() = 0;
    virtual std::string Name() const = 0;
    // The player's money covers the next tier. False at the maximum tier, where there is no next tier to price.
    bool HaveEnoughMoneyToUpgrade();
    bool IsMaxTier();
    virtual ObservableVariable<int32_t>& CurrentTier() = 0;
    virtual int32_t MaxTier() const = 0;
    // Money for the next tier; defined only below the maximum tier.
    virtual int32_t CostToUpgrade() const = 0;
    virtual void UpgradeTier() = 0;
    // Current to next value per stat; empty at the maximum tier.
    virtual std::vector<UpgradeStat> GetUpgradeStats() const = 0;
    virtual void ClearNotification() = 0;

protected:
    IUpgradeableViewModel() = default;
    IUpgradeableViewModel(const IUpgradeableViewModel&) = delete;
    IUpgradeableViewModel& operator=(const IUpgradeableViewModel&) = delete;
};

}  // namespace game
