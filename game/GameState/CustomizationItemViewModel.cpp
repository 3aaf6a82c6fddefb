/*
 * Decides how a catalogue item is paid for and records its ownership. TryBuy follows the kind of
 * cost: none, a currency amount, or a number of rewarded videos. Changes go to the save record
 * first, and UpdateViewModel then copies them to the observables that the outside reads.
 */
#include "game/GameState/CustomizationItemViewModel.h"

#include "game/Configuration/AdsCost.h"
#include "game/Configuration/CurrencyCost.h"
#include "game/GameState/GameAnalytics.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/RewardedAds.h"
#include "game/SaveGame/SaveGameManager.h"
#include "game/Utils/SaturatingMath.h"

#include <utility>

namespace game {

// The observables read both pointers before these are moved into _model and _item, which are
// declared last.
CustomizationItemViewModel::CustomizationItemViewModel(std::shared_ptr<CustomizationItemData> model,
                                                       std::shared_ptr<const CustomizationItem> item)
    : IsOwned(item->IsOwnedByDefault || model->IsOwned),
      CurrentProgress(model->CurrentProgress),
      _model(std::move(model)),
      _item(std::move(item)) {}

// The item must already be owned by a shared_ptr, otherwise shared_from_this throws.
engine::Task<bool> CustomizationItemViewModel::TryBuy() { return TryBuyAsync(shared_from_this()); }

engine::Task<bool> CustomizationItemViewModel::TryBuyAsync(std::shared_ptr<CustomizationItemViewModel> self) {
    const auto& cost = self->_item->Cost;
    // A null cost means the item is free.
    if (!cost) {
        self->Buy();
        co_return true;
    }

    if (const auto* currencyCost = dynamic_cast<const CurrencyCost*>(cost.get())) {
        auto& player = GameStateViewModel::GameStatePlayerViewModel();
        const int32_t amount = currencyCost->Amount;
        switch (currencyCost->CurrencyType) {
            case CurrencyType::Money:
                // The subtraction does not check the balance, so it is checked here: at a price of
                // 100, a balance of 99 changes nothing and 100 leaves 0.
                if (player.CurrentMoney().Value() < amount) co_return false;
                player.SubstractCurrentMoney(amount);
                break;
            case CurrencyType::Gem:
                if (player.CurrentGems().Value() < amount) co_return false;
                player.SubstractCurrentGems(amount);
                break;
            case CurrencyType::Ticket:
                // A price in tickets is paid in tickets, not handed out for free.
                if (player.CurrentAdTickets().Value() < amount) co_return false;
                player.SubstractCurrentAdTickets(amount);
                break;
            default:
                co_return false;
        }
        self->Buy();
        co_return true;
    }

    if (const auto* adsCost = dynamic_cast<const AdsCost*>(cost.get())) {
        const int32_t amount = adsCost->Amount;
        // Awaited on its own line: g++ 12 miscompiles some awaits inside a condition.
        const bool watched = co_await RewardedAds::ShowAsync();
        // An ad that was not watched leaves the progress as it was.
        if (!watched) co_return false;
        self->_model->CurrentProgress = SaturatingAdd(self->_model->CurrentProgress, 1);
        SaveGameManager::Instance()->QueueSave();
        self->UpdateViewModel();
        // With a price of 3 videos and a progress of 1, this call reaches 2 and returns false; the
        // next reaches 3 and buys.
        if (self->_model->CurrentProgress < amount) co_return false;
        self->Buy();
        co_return true;
    }

    // A cost of any other kind buys nothing.
    co_return false;
}

void CustomizationItemViewModel::Buy() {
    _model->IsOwned = true;
    UpdateViewModel();
    GameAnalytics::SendEvent("customization_buyItem", "item=" + Id());
}

// Reaching an ad price here does not make the item owned; that needs Buy.
void CustomizationItemViewModel::Progress(int32_t amount) {
    _model->CurrentProgress = SaturatingAdd(_model->CurrentProgress, amount);
    UpdateViewModel();
}

void CustomizationItemViewModel::UpdateViewModel() {
    // An item owned by default stays owned whatever its record says.
    IsOwned.SetValue(_item->IsOwnedByDefault || _model->IsOwned);
    CurrentProgress.SetValue(_model->CurrentProgress);
}

}  // namespace game
