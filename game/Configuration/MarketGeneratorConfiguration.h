#pragma once
#include "game/Configuration/GeneratorUpgradeConfiguration.h"
#include "game/Configuration/MarketUnlockableObjectConfiguration.h"

#include <string>

namespace game {

class MarketGeneratorConfiguration : public MarketUnlockableObjectConfiguration {
public:
    MarketGeneratorConfiguration() = default;
    MarketGeneratorConfiguration(std::string name, bool isUpgradeable, GeneratorUpgradeConfiguration upgradeConfiguration,
                                 int32_t baseMaxStack)
        : IsUpgradeable(isUpgradeable), UpgradeConfiguration(std::move(upgradeConfiguration)),
          BaseMaxStack(baseMaxStack), Name(std::move(name)) {}

    // Sprite name: the generator's picture in the upgrades screen and in its market warning.
    std::string Icon;
    bool IsUpgradeable = false;
    GeneratorUpgradeConfiguration UpgradeConfiguration;
    // Products held at tier 0.
    int32_t BaseMaxStack = 0;
    // Seconds of game time per product at tier 0.
    float BaseGenerationDurationInSeconds = 2.0f;
    // Percent chance of breaking at tier 0.
    float BaseBreakChancePercentage = 10.0f;
    // Display name in the upgrades screen.
    std::string Name;

    void VisitFields(engine::FieldVisitor& v) {
        MarketUnlockableObjectConfiguration::VisitFields(v);
        v.Field("Icon", Icon);
        v.Field("IsUpgradeable", IsUpgradeable);
        v.Field("UpgradeConfiguration", UpgradeConfiguration);
        v.Field("BaseMaxStack", BaseMaxStack);
        v.Field("BaseGenerationDurationInSeconds", BaseGenerationDurationInSeconds);
        v.Field("BaseBreakChancePercentage", BaseBreakChancePercentage);
        v.Field("Name", Name);
    }
};

}  // namespace game
