/*
 * Derives an assistant's stack size, time awake and walking speed from its saved tier, the
 * configuration and, for the speed, the worn hat and the speed buff. The saved model is the
 * source: a change is written there first, and UpdateViewModel() then copies it to the observables
 * and recomputes the derived values. Hat and buff events refresh only the speed. The player and
 * the buffs must exist before construction, because the constructor uses both.
 */
#include "game/GameState/MarketStateAssistantViewModel.h"

#include "game/Configuration/CustomizationItemStatType.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/Configuration/TierTable.h"
#include "game/GameState/TierUpgradeStats.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/Utils/SaturatingMath.h"


#include <utility>

namespace game {

MarketStateAssistantViewModel::MarketStateAssistantViewModel(
    std::shared_ptr<MarketAssistantData> model, std::shared_ptr<const MarketAssistantConfiguration> configuration,
    int32_t marketRank)
    : MarketStateUnlockableObjectViewModel(model, configuration),
      _isNotificationActive(model->IsNotificationActive),
      _currentTier(model->CurrentTier),
      _model(std::move(model)),
      _marketRank(marketRank),
      _configuration(std::move(configuration)) {
    // Computed in the body, because these methods read _model and _configuration, which are
    // initialised after the observables.
    _maxStack.SetValue(ComputeMaxStack());
    _sleepingTime.SetValue(ComputeSleepingTime());
    _movementSpeed.SetValue(ComputeMovementSpeed());
    _equippedHatChanged =
        GameStateViewModel::GameStatePlayerViewModel().CustomizationViewModel().EquippedHat.ValueChanged.Subscribe(
            [this](const auto&, const auto&) { OnPlayerEquippedHatChanged(); });
    auto& speedBuff = GameStateViewModel::BuffsViewModel().AssistantsSpeedBuff();
    _speedBuffActivated = speedBuff.Activated.Subscribe([this] { OnAssistantsSpeedBuffActivatedOrDeactivated(); });
    _speedBuffDeactivated = speedBuff.Deactivated.Subscribe([this] { OnAssistantsSpeedBuffActivatedOrDeactivated(); });
}

int32_t MarketStateAssistantViewModel::MaxTier() const {
    return MaxTierOf(_configuration->UpgradeConfiguration.TierUpgradeCosts);
}

// A table entry of 100 in a market of rank 3 costs 300; the product saturates instead of wrapping.
int32_t MarketStateAssistantViewModel::CostToUpgrade() const {
    return SaturatingMultiply(TierEntry(_configuration->UpgradeConfiguration.TierUpgradeCosts, Tier()), _marketRank);
}

// Without a stack table the base capacity holds, as for generators.
int32_t MarketStateAssistantViewModel::ComputeMaxStack() const {
    const auto& stackTiers = _configuration->UpgradeConfiguration.StackTiers;
    if (!stackTiers) return _configuration->BaseMaxStack;
    return SaturatingAdd(_configuration->BaseMaxStack, TierEntry(stackTiers, Tier()));
}

float MarketStateAssistantViewModel::ComputeSleepingTime() const {
    const auto& staminaTiers = _configuration->UpgradeConfiguration.StaminaTiers;
    if (!staminaTiers) return _configuration->BaseSleepingTime;
    // The entry is a percentage added to the base: 60 seconds with an entry of 50 gives 60 * 1.5 =
    // 90.
    return _configuration->BaseSleepingTime * (static_cast<float>(TierEntry(staminaTiers, Tier())) / 100.0f + 1.0f);
}

// The bonuses are summed before they multiply the base, so they do not compound: a base of 2 with
// the buff, a hat value of 10 and a tier entry of 20 gives 2 * (1.3 + 0.1 + 0.2) = 3.2.
float MarketStateAssistantViewModel::ComputeMovementSpeed() const {
    const float buffFactor = GameStateViewModel::BuffsViewModel().AssistantsSpeedBuff().IsActive() ? 1.3f : 1.0f;
    const float hatBonus =
        GameStateViewModel::GameStatePlayerViewModel().GetEquippedHatStatValue(CustomizationItemStatType::WorkersSpeed) /
        100.0f;
    const auto& speedTiers = _configuration->UpgradeConfiguration.SpeedTiers;
    if (!speedTiers) return _configuration->BaseMovementSpeed * (buffFactor + hatBonus);
    return _configuration->BaseMovementSpeed *
           (buffFactor + hatBonus + static_cast<float>(TierEntry(speedTiers, Tier())) / 100.0f);
}

void MarketStateAssistantViewModel::UpgradeTier() {
    // Paid before the tier rises, because CostToUpgrade() prices from the tier the model holds at
    // that moment.
    GameStateViewModel::GameStatePlayerViewModel().SubstractCurrentMoney(CostToUpgrade());
    _model->CurrentTier = SaturatingAdd(_model->CurrentTier, 1);
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

std::vector<UpgradeStat> MarketStateAssistantViewModel::GetUpgradeStats() const {
    if (_currentTier.Value() == MaxTier()) return {};
    return TierUpgradeStats(_configuration->UpgradeConfiguration, Tier(),
                            {"Stacking level", "Movement speed", "Sleep resistance"});
}

void MarketStateAssistantViewModel::ClearNotification() {
    _model->IsNotificationActive = false;
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

void MarketStateAssistantViewModel::OnUnlocked() {
    // Only the model changes here; the observable badge follows when OnUnlockShown() or another
    // caller runs UpdateViewModel().
    if (_configuration->IsUpgradeable) _model->IsNotificationActive = true;
}

void MarketStateAssistantViewModel::OnUnlockShown() { UpdateViewModel(); }

void MarketStateAssistantViewModel::UpdateViewModel() {
    _currentTier.SetValue(_model->CurrentTier);
    _maxStack.SetValue(ComputeMaxStack());
    _sleepingTime.SetValue(ComputeSleepingTime());
    _isNotificationActive.SetValue(_model->IsNotificationActive);
    _movementSpeed.SetValue(ComputeMovementSpeed());
}

void MarketStateAssistantViewModel::OnPlayerEquippedHatChanged() { _movementSpeed.SetValue(ComputeMovementSpeed()); }

// One handler serves both events, because ComputeMovementSpeed() asks the buff itself whether it
// is active.
void MarketStateAssistantViewModel::OnAssistantsSpeedBuffActivatedOrDeactivated() {
    _movementSpeed.SetValue(ComputeMovementSpeed());
}

}  // namespace game
