#pragma once
// The player across all markets: money, gems and ad tickets, the mascot's upgrade tier with its carrying
// capacity, its speed, and the worn hat and skin. The add and subtract operations do not check the balance:
// every caller checks first.
#include "game/Configuration/PlayerConfiguration.h"
#include "game/Configuration/CustomizationItemStatType.h"
#include "game/GameState/NibboltCustomizationViewModel.h"
#include "game/SaveGame/PlayerData.h"
#include "game/GameState/IUpgradeableViewModel.h"
#include "game/Utils/ObservableVariable.h"

#include "engine/events/Subscription.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GameStatePlayerViewModel final : public IUpgradeableViewModel {
public:
    GameStatePlayerViewModel(std::shared_ptr<PlayerData> playerData, game::PlayerConfiguration playerConfiguration);

    ObservableVariable<bool>& IsNotificationActive() override { return _isNotificationActive; }
    ObservableVariable<int32_t>& CurrentMoney() { return _currentMoney; }
    ObservableVariable<int32_t>& CurrentGems() { return _currentGems; }
    ObservableVariable<int32_t>& CurrentAdTickets() { return _currentAdTickets; }
    ObservableVariable<int32_t>& CurrentTier() override { return _currentTier; }
    // Products the mascot carries.
    ObservableVariable<int32_t>& MaxStack() { return _maxStack; }
    // Read by the mascot every physics step; nothing is raised when it changes.
    float MovementSpeed() const { return _movementSpeed; }
    const game::PlayerConfiguration& Configuration() const { return _configuration; }
    // Always true: the mascot is always listed on the upgrades screen.
    ObservableVariable<bool>& IsUnlocked() override { return _isUnlocked; }
    NibboltCustomizationViewModel& CustomizationViewModel() { return _customizationViewModel; }
    const NibboltCustomizationViewModel& CustomizationViewModel() const { return _customizationViewModel; }

    std::string Name() const override { return "Player"; }
    int32_t MaxTier() const override;
    int32_t CostToUpgrade() const override;
    void UpgradeTier() override;
    std::vector<UpgradeStat> GetUpgradeStats() const override;
    // The mascot never raises its badge.
    void ClearNotification() override {}

    int32_t GetMaxStack() const;
    float GetMovementSpeed() const;
    bool HasHatEquipped() const;
    // Percent points of the worn hat's first stat of this type; 0 without a hat or a catalogued one.
    float GetEquippedHatStatValue(CustomizationItemStatType statType) const;

    void AddCurrentMoney(int32_t amount);
    void SubstractCurrentMoney(int32_t amount);
    void AddCurrentGems(int32_t amount);
    void SubstractCurrentGems(int32_t amount);
    // Nothing at all for 0.
    void AddCurrentAdTickets(int32_t amount);
    void SubstractCurrentAdTickets(int32_t amount);

    // No check that the id names an owned or catalogued item.
    void EquipHat(const std::optional<std::string>& hatId);
    void EquipSkin(const std::optional<std::string>& skinId);

private:
    void UpdateViewModel();
    void OnPlayerSpeedBuffActivatedOrDeactivated();
    int32_t Tier() const { return _model->CurrentTier; }

    ObservableVariable<bool> _isNotificationActive{false};
    ObservableVariable<int32_t> _currentMoney;
    ObservableVariable<int32_t> _currentGems;
    ObservableVariable<int32_t> _currentAdTickets;
    ObservableVariable<int32_t> _currentTier;
    ObservableVariable<int32_t> _maxStack;
    std::shared_ptr<PlayerData> _model;
    float _movementSpeed = 0.0f;
    game::PlayerConfiguration _configuration;
    ObservableVariable<bool> _isUnlocked{true};
    NibboltCustomizationViewModel _customizationViewModel;
    engine::Subscription _speedBuffActivated;
    engine::Subscription _speedBuffDeactivated;
};

}  // namespace game
