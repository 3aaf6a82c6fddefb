/*
 * Turns payments into an unlock, with the save record as the source of truth. Methods change the
 * record in _model first; UpdateViewModel copies it into the observables, and a save is queued.
 * PayToUnlock hands over to UnlockAsync when the amount left reaches zero. UnlockAsync changes all
 * records before its one wait, the fly-ins, and publishes the newly buyable objects after it.
 */
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"

#include "game/Configuration/CurrencyType.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/RewardFlyIn.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

// The observables read model before _model takes it: members initialize in the order of their
// declaration, so _model must stay below them.
MarketStateUnlockableObjectViewModel::MarketStateUnlockableObjectViewModel(
    std::shared_ptr<UnlockableObjectData> model, std::shared_ptr<const MarketUnlockableObjectConfiguration> configuration)
    : _isUnlocked(model->IsUnlocked),
      _isUnlockable(model->IsUnlockable),
      _unlockMoneyLeft(model->UnlockMoneyLeft),
      _model(std::move(model)),
      _configuration(std::move(configuration)) {}

engine::Event<>& MarketStateUnlockableObjectViewModel::Unlocked() {
    static engine::Event<> unlocked;
    return unlocked;
}

// Held weakly because the map owns its objects: a strong pointer back would keep both alive
// forever.
void MarketStateUnlockableObjectViewModel::SetMarketObjects(std::weak_ptr<const UnlockableObjectsMap> marketObjects) {
    _marketObjects = std::move(marketObjects);
}

// With 100 left, paying 30 leaves 70 and queues a save; paying 70 more leaves 0, and the unlock
// queues the save instead.
void MarketStateUnlockableObjectViewModel::PayToUnlock(int32_t amountToPay) {
    _model->UnlockMoneyLeft = SaturatingSubtract(_model->UnlockMoneyLeft, amountToPay);
    engine::Log::Info("Paying to unlock {0} left", _model->UnlockMoneyLeft);
    UpdateViewModel();
    if (_model->UnlockMoneyLeft != 0) {
        SaveGameManager::Instance()->QueueSave();
        return;
    }
    // shared_from_this needs an object already owned by a shared_ptr. The caller does not wait for
    // the fly-ins.
    UnlockAsync(shared_from_this()).Forget();
}

engine::Task<void> MarketStateUnlockableObjectViewModel::UnlockAsync(
    std::shared_ptr<MarketStateUnlockableObjectViewModel> self) {
    engine::Log::Info("Unlocking!");
    auto& model = *self->_model;
    if (model.IsUnlocked) {
        engine::Log::Error("Already unlocked");
        co_return;
    }
    // Everything the unlock changes is changed and saved here, whatever becomes of the fly-ins (the scene left,
    // the game closed): no save holds the object bought without its drops, its badge or the objects it makes
    // buyable. The fly-ins only show the drops; the new price markers, the badge and Unlocked follow them.
    model.IsUnlocked = true;
    model.IsUnlockable = false;
    const auto& configuration = *self->_configuration;
    auto& player = GameStateViewModel::GameStatePlayerViewModel();
    player.AddCurrentAdTickets(configuration.AdTicketsDropAmount);
    player.AddCurrentGems(configuration.GemsDropAmount);
    // Collected once and kept through the wait, so the objects flagged here are exactly those
    // shown afterwards.
    const std::vector<std::shared_ptr<MarketStateUnlockableObjectViewModel>> madeUnlockable =
        self->ObjectsItUnlocks();
    for (const auto& object : madeUnlockable) object->_model->IsUnlockable = true;
    self->OnUnlocked();
    SaveGameManager::Instance()->QueueSave();
    self->UpdateViewModel();

    std::vector<RewardFlyIn::Reward> drops;
    if (configuration.GemsDropAmount > 0) drops.push_back({CurrencyType::Gem, configuration.GemsDropAmount});
    if (configuration.AdTicketsDropAmount > 0)
        drops.push_back({CurrencyType::Ticket, configuration.AdTicketsDropAmount});
    if (!drops.empty()) co_await RewardFlyIn::PlayAsync(std::move(drops));

    // These records have been buyable since before the fly-ins; only now do their observables
    // follow.
    for (const auto& object : madeUnlockable) object->UpdateViewModel();
    self->OnUnlockShown();
    Unlocked().Raise();
}

std::vector<std::shared_ptr<MarketStateUnlockableObjectViewModel>>
MarketStateUnlockableObjectViewModel::ObjectsItUnlocks() const {
    std::vector<std::shared_ptr<MarketStateUnlockableObjectViewModel>> objects;
    const auto& unlocks = _configuration->Unlocks;
    if (unlocks.empty()) return objects;
    // Walking the market's map instead of the unlock list gives the market's order, adds an
    // identity listed twice once, and passes over identities this market lacks. If the map is
    // gone, the result is empty.
    if (auto marketObjects = _marketObjects.lock()) {
        for (const auto& [identity, object] : *marketObjects)
            // One named by two unlock lists is bought by the time the second unlocks: it is not for sale again.
            if (!object->_model->IsUnlocked && std::find(unlocks.begin(), unlocks.end(), identity) != unlocks.end())
                objects.push_back(object);
    }
    return objects;
}

void MarketStateUnlockableObjectViewModel::MakeUnlockable() {
    // A bought object is not for sale again.
    if (_model->IsUnlocked) return;
    _model->IsUnlockable = true;
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

void MarketStateUnlockableObjectViewModel::ShowArrowIndicator() {
    if (_model->ArrowIndicatorAlreadyShown) return;
    _model->ArrowIndicatorAlreadyShown = true;
    UpdateViewModel();
    SaveGameManager::Instance()->QueueSave();
}

// IsUnlockable is published before IsUnlocked, so at an unlock the object stops being for sale
// before it counts as bought.
void MarketStateUnlockableObjectViewModel::UpdateViewModel() {
    engine::Log::Info("UpdatingViewModel!");
    _isUnlockable.SetValue(_model->IsUnlockable);
    _isUnlocked.SetValue(_model->IsUnlocked);
    _unlockMoneyLeft.SetValue(_model->UnlockMoneyLeft);
}

}  // namespace game
