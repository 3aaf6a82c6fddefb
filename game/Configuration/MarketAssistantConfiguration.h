#pragma once
#include "game/Configuration/AssistantUpgradeConfiguration.h"
#include "game/Configuration/MarketUnlockableObjectConfiguration.h"

#include <string>

namespace game {

// A servant, a chef or the cashier.
class MarketAssistantConfiguration : public MarketUnlockableObjectConfiguration {
public:
    MarketAssistantConfiguration() = default;
    MarketAssistantConfiguration(std::string name, bool isUpgradeable, AssistantUpgradeConfiguration upgradeConfiguration,
                                 int32_t baseMaxStack)
        : IsUpgradeable(isUpgradeable), UpgradeConfiguration(std::move(upgradeConfiguration)), Name(std::move(name)),
          BaseMaxStack(baseMaxStack) {}

    bool IsUpgradeable = false;
    AssistantUpgradeConfiguration UpgradeConfiguration;
    // Display name in the upgrades screen.
    std::string Name;
    // Products carried at tier 0.
    int32_t BaseMaxStack = 4;
    // Walking speed at tier 0.
    float BaseMovementSpeed = 1.5f;
    // Seconds of work before falling asleep, at tier 0.
    float BaseSleepingTime = 30.0f;

    void VisitFields(engine::FieldVisitor& v) {
        MarketUnlockableObjectConfiguration::VisitFields(v);
        v.Field("IsUpgradeable", IsUpgradeable);
        v.Field("UpgradeConfiguration", UpgradeConfiguration);
        v.Field("Name", Name);
        v.Field("BaseMaxStack", BaseMaxStack);
        v.Field("BaseMovementSpeed", BaseMovementSpeed);
        v.Field("BaseSleepingTime", BaseSleepingTime);
    }
};

}  // namespace game
