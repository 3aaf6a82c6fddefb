/*
 * Applies changes to the player's save record and republishes them. A currency or tier change
 * writes the record, lets UpdateViewModel copy it to the observables and queues a save; amounts
 * saturate instead of overflowing. Carrying capacity and speed are derived from the configuration,
 * the tier, the worn hat and the speed buff. The speed is a cached number, so whatever affects it
 * must recompute it.
 */
#include "game/GameState/GameStatePlayerViewModel.h"

#include "game/Configuration/ConfigurationService.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/Configuration/TierTable.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/Utils/SaturatingMath.h"

#include <fmt/format.h>

#include <utility>

namespace game {

// The counters are read from playerData before it is moved into _model; the worn items come from
// _model, which is declared earlier than the customization view model.
GameStatePlayerViewModel::GameStatePlayerViewModel(std::shared_ptr<PlayerData> playerData,
                                                   game::PlayerConfiguration playerConfiguration)
    : _currentMoney(playerData->CurrentMoney),
      _currentGems(playerData->CurrentGems),
      _currentAdTickets(playerData->CurrentAdTickets),
      _currentTier(playerData->CurrentTier),
      _model(std::move(playerData)),
      _configuration(std::move(playerConfiguration)),
      _customizationViewModel(_model->EquippedHat, _model->EquippedSkin) {
    // Both values need the record, the configuration and the buffs, so they are computed once the
    // members are ready.
    _maxStack.SetValue(GetMaxStack());
    _movementSpeed = GetMovementSpeed();
    auto& speedBuff = GameStateViewModel::BuffsViewModel().PlayerSpeedBuff();
    _speedBuffActivated = speedBuff.Activated.Subscribe([this] { OnPlayerSpeedBuffActivatedOrDeactivated(); });
    _speedBuffDeactivated = speedBuff.Deactivated.Subscribe([this] { OnPlayerSpeedBuffActivatedOrDeactivated(); });
}

int32_t GameStatePlayerViewModel::MaxTier() const { return MaxTierOf(_configuration.UpgradeTierCosts); }

int32_t GameStatePlayerViewModel::CostToUpgrade() const { return TierEntry(_configuration.UpgradeTierCosts, Tier()); }

// Only the current tier's entry is added to the base, not the sum of the tiers passed: a base of 3
// and an entry of 2 give 5.
int32_t GameStatePlayerViewModel::GetMaxStack() const {
    return SaturatingAdd(_configuration.MaxStack, TierEntry(_configuration.StackTiers, Tier()));
}

// The hat's percent points are added to the buff factor, not multiplied with it. With the buff
// running and a hat worth 10, the speed is (1.5 + 0.1) * 5 = 8; with neither it is 5.
float GameStatePlayerViewModel::GetMovementSpeed() const {
    const float baseFactor = GameStateViewModel::BuffsViewModel().PlayerSpeedBuff().IsActive() ? 1.5f : 1.0f;
    const float hatBonus = GetEquippedHatStatValue(CustomizationItemStatType::PlayerSpeed) / 100.0f;
    return (baseFactor + hatBonus) * 5.0f;
}

// A missing id and an empty one both count as no hat.
bool GameStatePlayerViewModel::HasHatEquipped() const {
    const auto& hat = _customizationViewModel.EquippedHat.Value();
    return hat && !hat->empty();
}

float GameStatePlayerViewModel::GetEquippedHatStatValue(CustomizationItemStatType statType) const {
    if (!HasHatEquipped()) return 0.0f;
    // The optional can be dereferenced because HasHatEquipped has found a value in it.
    const auto* hat = ConfigurationService::CustomizationHats().Find(*_customizationViewModel.EquippedHat.Value());
    if (!hat) return 0.0f;
    for (const auto& stat : (*hat)->Stats)
        if (stat.Type == statType) return stat.Value;
    return 0.0f;
}

void GameStatePlayerViewModel::AddCurrentMoney(int32_t amount) {
    _model->CurrentMoney = SaturatingAdd(_model->CurrentMoney, amount);
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

void GameStatePlayerViewModel::SubstractCurrentMoney(int32_t amount) {
    _model->CurrentMoney = SaturatingSubtract(_model->CurrentMoney, amount);
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

void GameStatePlayerViewModel::AddCurrentGems(int32_t amount) {
    _model->CurrentGems = SaturatingAdd(_model->CurrentGems, amount);
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

void GameStatePlayerViewModel::SubstractCurrentGems(int32_t amount) {
    _model->CurrentGems = SaturatingSubtract(_model->CurrentGems, amount);
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

void GameStatePlayerViewModel::AddCurrentAdTickets(int32_t amount) {
    // A zero amount returns early, so it neither refreshes the observables nor queues a save.
    if (amount == 0) return;
    _model->CurrentAdTickets = SaturatingAdd(_model->CurrentAdTickets, amount);
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

void GameStatePlayerViewModel::SubstractCurrentAdTickets(int32_t amount) {
    if (amount == 0) return;
    _model->CurrentAdTickets = SaturatingSubtract(_model->CurrentAdTickets, amount);
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

void GameStatePlayerViewModel::UpgradeTier() {
    // Paid before the tier rises, because CostToUpgrade reads the current tier; afterwards it
    // would give the next tier's price.
    SubstractCurrentMoney(CostToUpgrade());
    _model->CurrentTier = SaturatingAdd(_model->CurrentTier, 1);
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

std::vector<UpgradeStat> GameStatePlayerViewModel::GetUpgradeStats() const {
    // At the last tier there is no next value to compare with, so the list is empty.
    if (_currentTier.Value() == MaxTier()) return {};
    const auto& stackTiers = _configuration.StackTiers;
    // Shows the current and next tier's additions without the base: entries 2 and 4 give "+2" and
    // "+4".
    return {UpgradeStat("Stacking level", fmt::format("+{0}", TierEntry(stackTiers, Tier())),
                        fmt::format("+{0}", TierEntry(stackTiers, SaturatingAdd(Tier(), 1))))};
}

void GameStatePlayerViewModel::EquipHat(const std::optional<std::string>& hatId) {
    _model->EquippedHat = hatId;
    _customizationViewModel.EquipHat(hatId);
    // Must follow the customization view model's update, since the stat lookup reads the hat from
    // there and would otherwise use the previous one.
    _movementSpeed = GetMovementSpeed();
    SaveGameManager::Instance()->QueueSave();
}

void GameStatePlayerViewModel::EquipSkin(const std::optional<std::string>& skinId) {
    _model->EquippedSkin = skinId;
    _customizationViewModel.EquipSkin(skinId);
    _movementSpeed = GetMovementSpeed();
    SaveGameManager::Instance()->QueueSave();
}

void GameStatePlayerViewModel::UpdateViewModel() {
    _currentMoney.SetValue(_model->CurrentMoney);
    _currentGems.SetValue(_model->CurrentGems);
    _currentAdTickets.SetValue(_model->CurrentAdTickets);
    _currentTier.SetValue(_model->CurrentTier);
    // Recomputed from the record's tier, so an upgrade raises the capacity in the same refresh.
    _maxStack.SetValue(GetMaxStack());
    _isNotificationActive.SetValue(_model->IsNotificationActive);
}

// The buff changes its active flag before raising either event, so one handler serves both and
// reads the new state.
void GameStatePlayerViewModel::OnPlayerSpeedBuffActivatedOrDeactivated() { _movementSpeed = GetMovementSpeed(); }

}  // namespace game
