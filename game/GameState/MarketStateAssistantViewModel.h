#pragma once
// A servant, chef or cashier: its upgrade tier and what follows from it (carrying capacity, time awake, walking
// speed), sped up by the worn hat's worker bonus and the assistants-speed buff. Upgrade costs scale with the
// market's rank.
#include "game/Configuration/MarketAssistantConfiguration.h"
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"
#include "game/SaveGame/MarketAssistantData.h"
#include "game/GameState/IUpgradeableViewModel.h"

#include "engine/events/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class MarketStateAssistantViewModel final : public MarketStateUnlockableObjectViewModel, public IUpgradeableViewModel {
public:
    MarketStateAssistantViewModel(std::shared_ptr<MarketAssistantData> model,
                                  std::shared_ptr<const MarketAssistantConfiguration> configuration, int32_t marketRank);

    ObservableVariable<bool>& IsNotificationActive() override { return _isNotificationActive; }
    // Products it carries.
    ObservableVariable<int32_t>& MaxStack() { return _maxStack; }
    ObservableVariable<int32_t>& CurrentTier() override { return _currentTier; }
    // Seconds awake before a servant or chef falls asleep.
    ObservableVariable<float>& SleepingTime() { return _sleepingTime; }
    // Walking speed of its agent.
    ObservableVariable<float>& MovementSpeed() { return _movementSpeed; }
    const MarketAssistantConfiguration& Configuration() const { return *_configuration; }

    ObservableVariable<bool>& IsUnlocked() override { return MarketStateUnlockableObjectViewModel::IsUnlocked(); }
    std::string Name() const override { return _configuration->Name; }
    int32_t MaxTier() const override;
    int32_t CostToUpgrade() const override;
    void UpgradeTier() override;
    std::vector<UpgradeStat> GetUpgradeStats() const override;
    void ClearNotification() override;

protected:
    // Raises the upgrade badge of an upgradeable one.
    void OnUnlocked() override;
    void OnUnlockShown() override;

private:
    void UpdateViewModel();
    void OnPlayerEquippedHatChanged();
    void OnAssistantsSpeedBuffActivatedOrDeactivated();
    int32_t ComputeMaxStack() const;
    float ComputeSleepingTime() const;
    float ComputeMovementSpeed() const;
    int32_t Tier() const { return _model->CurrentTier; }

    ObservableVariable<bool> _isNotificationActive;
    ObservableVariable<int32_t> _maxStack;
    ObservableVariable<int32_t> _currentTier;
    ObservableVariable<float> _sleepingTime;
    ObservableVariable<float> _movementSpeed;
    std::shared_ptr<MarketAssistantData> _model;
    int32_t _marketRank;
    std::shared_ptr<const MarketAssistantConfiguration> _configuration;
    engine::Subscription _equippedHatChanged;
    engine::Subscription _speedBuffActivated;
    engine::Subscription _speedBuffDeactivated;
};

}  // namespace game
