/*
 * Turns a generator's saved tier into its stack size, production time and break chance, with the
 * worn hat shortening the production time. The tier, the stack size and the badge are observables
 * refreshed by UpdateViewModel(); the time and the chance are stored apart from that, so code that
 * changes what they depend on must recompute them itself. The constructor uses the player's worn
 * hat, so the player has to be built first.
 */
#include "game/GameState/MarketStateGeneratorViewModel.h"

#include "game/Configuration/CustomizationItemStatType.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/Configuration/TierTable.h"
#include "game/GameState/TierUpgradeStats.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/base/Log.h"


#include <algorithm>
#include <utility>

namespace game {

// Members initialised from model must be declared before _model, because initialisation follows
// declaration order and _model takes the pointer over by move.
MarketStateGeneratorViewModel::MarketStateGeneratorViewModel(
    std::shared_ptr<MarketGeneratorData> model, std::shared_ptr<const MarketGeneratorConfiguration> configuration,
    int32_t marketRank)
    : MarketStateUnlockableObjectViewModel(model, configuration),
      _isNotificationActive(model->IsNotificationActive),
      _currentTier(model->CurrentTier),
      _model(std::move(model)),
      _configuration(std::move(configuration)),
      _marketRank(marketRank) {
    _maxStack.SetValue(ComputeMaxStack());
    _generationTimeInSeconds = ComputeGenerationTimeInSeconds();
    _breakChancePercentage = ComputeBreakChancePercentage();
    _equippedHatChanged =
        GameStateViewModel::GameStatePlayerViewModel().CustomizationViewModel().EquippedHat.ValueChanged.Subscribe(
            [this](const auto& oldValue, const auto& newValue) { OnEquippedHatChanged(oldValue, newValue); });
}

int32_t MarketStateGeneratorViewModel::MaxTier() const {
    return MaxTierOf(_configuration->UpgradeConfiguration.TierUpgradeCosts);
}

// The rank multiplies the tier's price: an entry of 50 at rank 2 costs 100.
int32_t MarketStateGeneratorViewModel::CostToUpgrade() const {
    return SaturatingMultiply(TierEntry(_configuration->UpgradeConfiguration.TierUpgradeCosts, Tier()), _marketRank);
}

// A fraction rather than a factor: a hat value of 20 gives 0.2, which the caller subtracts from 1.
float MarketStateGeneratorViewModel::GetEquippedGearGenerationSpeedMultiplier() const {
    return GameStateViewModel::GameStatePlayerViewModel().GetEquippedHatStatValue(
               CustomizationItemStatType::MachinesSpeed) /
           100.0f;
}

int32_t MarketStateGeneratorViewModel::ComputeMaxStack() const {
    const auto& stackTiers = _configuration->UpgradeConfiguration.StackTiers;
    if (!stackTiers) return _configuration->BaseMaxStack;
    return SaturatingAdd(_configuration->BaseMaxStack, TierEntry(stackTiers, Tier()));
}

// Tier and hat bonuses are subtracted from 1: values of 30 and 20 leave 0.5, so a base of 10
// seconds becomes 5. With 60 and 50 the factor would be -0.1, and the lower limit makes the result
// 1 second. The hat counts only when there is a speed table.
float MarketStateGeneratorViewModel::ComputeGenerationTimeInSeconds() const {
    const auto& speedTiers = _configuration->UpgradeConfiguration.SpeedTiers;
    if (!speedTiers) return _configuration->BaseGenerationDurationInSeconds;
    // Never faster than a tenth of the base time.
    const float factor = 1.0f - static_cast<float>(TierEntry(speedTiers, Tier())) / 100.0f -
                         GetEquippedGearGenerationSpeedMultiplier();
    return std::max(factor, 0.1f) * _configuration->BaseGenerationDurationInSeconds;
}

float MarketStateGeneratorViewModel::ComputeBreakChancePercentage() const {
    const auto& staminaTiers = _configuration->UpgradeConfiguration.StaminaTiers;
    if (!staminaTiers) return _configuration->BaseBreakChancePercentage;
    // A base chance of 20 with an entry of 25 gives 20 * 0.75 = 15.
    return _configuration->BaseBreakChancePercentage *
           (1.0f - static_cast<float>(TierEntry(staminaTiers, Tier())) / 100.0f);
}

void MarketStateGeneratorViewModel::UpgradeTier() {
    // The price depends on the tier, so it is taken before the tier is raised; the recomputations
    // below need the raised one.
    GameStateViewModel::GameStatePlayerViewModel().SubstractCurrentMoney(CostToUpgrade());
    _model->CurrentTier = SaturatingAdd(_model->CurrentTier, 1);
    _generationTimeInSeconds = ComputeGenerationTimeInSeconds();
    _breakChancePercentage = ComputeBreakChancePercentage();
    engine::Log::Info("Tier upgraded to {0}. Generation Time: {1}. BreakChance: {2}", _model->CurrentTier,
                      _generationTimeInSeconds, _breakChancePercentage);
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

std::vector<UpgradeStat> MarketStateGeneratorViewModel::GetUpgradeStats() const {
    if (_currentTier.Value() == MaxTier()) return {};
    return TierUpgradeStats(_configuration->UpgradeConfiguration, Tier(),
                            {"Stacking level", "Generation speed", "Breaking resistance"});
}

void MarketStateGeneratorViewModel::ClearNotification() {
    _model->IsNotificationActive = false;
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

void MarketStateGeneratorViewModel::OnUnlocked() {
    if (_configuration->IsUpgradeable) _model->IsNotificationActive = true;
}

void MarketStateGeneratorViewModel::OnUnlockShown() { UpdateViewModel(); }

void MarketStateGeneratorViewModel::UpdateViewModel() {
    _currentTier.SetValue(_model->CurrentTier);
    _maxStack.SetValue(ComputeMaxStack());
    _isNotificationActive.SetValue(_model->IsNotificationActive);
}

// Neither hat id is used: the time is computed afresh from the player's current hat, and the stack
// size and break chance do not depend on it.
void MarketStateGeneratorViewModel::OnEquippedHatChanged(const std::optional<std::string>&,
                                                         const std::optional<std::string>&) {
    _generationTimeInSeconds = ComputeGenerationTimeInSeconds();
}

}  // namespace game
