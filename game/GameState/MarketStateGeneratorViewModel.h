#pragma once
// A generator: its upgrade tier and what follows from it (output capacity, production time, chance to break),
// sped up by the worn hat's machine bonus. Upgrade costs scale with the market's rank.
#include "game/Configuration/MarketGeneratorConfiguration.h"
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"
#include "game/SaveGame/MarketGeneratorData.h"
#include "game/GameState/IUpgradeableViewModel.h"

#include "engine/events/Subscription.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class MarketStateGeneratorViewModel final : public MarketStateUnlockableObjectViewModel, public IUpgradeableViewModel {
public:
    MarketStateGeneratorViewModel(std::shared_ptr<MarketGeneratorData> model,
                                  std::shared_ptr<const MarketGeneratorConfiguration> configuration, int32_t marketRank);

    ObservableVariable<bool>& IsNotificationActive() override { return _isNotificationActive; }
    ObservableVariable<int32_t>& CurrentTier() override { return _currentTier; }
    // Products held ready: output slots and ingredient trays.
    ObservableVariable<int32_t>& MaxStack() { return _maxStack; }
    // Plain values the generator reads while it produces.
    float GenerationTimeInSeconds() const { return _generationTimeInSeconds; }
    float BreakChancePercentage() const { return _breakChancePercentage; }
    const MarketGeneratorConfiguration& Configuration() const { return *_configuration; }

    ObservableVariable<bool>& IsUnlocked() override { return MarketStateUnlockableObjectViewModel::IsUnlocked(); }
    std::string Name() const override { return _configuration->Name; }
    int32_t MaxTier() const override;
    int32_t CostToUpgrade() const override;
    void UpgradeTier() override;
    std::vector<UpgradeStat> GetUpgradeStats() const override;
    void ClearNotification() override;

    // The worn hat's machine bonus as a fraction.
    float GetEquippedGearGenerationSpeedMultiplier() const;

protected:
    // Raises the upgrade badge of an upgradeable one.
    void OnUnlocked() override;
    void OnUnlockShown() override;

private:
    void UpdateViewModel();
    void OnEquippedHatChanged(const std::optional<std::string>& oldValue, const std::optional<std::string>& newValue);
    int32_t ComputeMaxStack() const;
    float ComputeGenerationTimeInSeconds() const;
    float ComputeBreakChancePercentage() const;
    int32_t Tier() const { return _model->CurrentTier; }

    ObservableVariable<bool> _isNotificationActive;
    ObservableVariable<int32_t> _currentTier;
    std::shared_ptr<MarketGeneratorData> _model;
    ObservableVariable<int32_t> _maxStack;
    float _generationTimeInSeconds = 0.0f;
    float _breakChancePercentage = 0.0f;
    std::shared_ptr<const MarketGeneratorConfiguration> _configuration;
    int32_t _marketRank;
    engine::Subscription _equippedHatChanged;
};

}  // namespace game
