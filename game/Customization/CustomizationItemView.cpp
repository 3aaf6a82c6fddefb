/*
 * Fills a shop tile from its view model and turns clicks into buying or wearing. Initialize comes
 * first and sets the worn mark, the bonus lines and the one price widget that fits the item; Start
 * then loads the picture and frame from the same view model. A click runs OnItemClicked, which
 * buys an item not owned and, on success, wears it through Equip, where the view model's type
 * decides between hat and skin.
 */
#include "game/Customization/CustomizationItemView.h"

#include "game/Configuration/AdsCost.h"
#include "game/Configuration/CurrencyCost.h"
#include "game/Configuration/CustomizationExtensions.h"
#include "game/GameState/CustomizationHatItemViewModel.h"
#include "game/GameState/CustomizationSkinItemViewModel.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/Utils/Exceptions.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Sprite.h"

#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(CustomizationItemView);

void CustomizationItemView::VisitFields(engine::FieldVisitor& v) {
    v.Field("btn", btn);
    v.Field("icon", icon);
    v.Field("equippedObject", equippedObject);
    v.Field("rewardedVideoCostView", rewardedVideoCostView);
    v.Field("currencyCostView", currencyCostView);
    v.Field("rarityFrameView", rarityFrameView);
    v.Field("txtStats", txtStats);
}

void CustomizationItemView::Awake() { btn->onClick.AddListener(this, &CustomizationItemView::OnButtonClicked); }

void CustomizationItemView::OnDestroy() {
    // The handle is checked because the button can be gone before the tile.
    if (auto* button = btn.Get()) button->onClick.RemoveListener(this, &CustomizationItemView::OnButtonClicked);
}

void CustomizationItemView::Start() {
    // A tile without a view model by its first frame keeps the picture and frame it has, since
    // Initialize sets neither.
    if (!ViewModel) return;
    icon->sprite = engine::Sprite::Load(ViewModel->Item().Icon);
    rarityFrameView->Initialize(ViewModel->Item().Rarity);
}

void CustomizationItemView::Initialize(std::shared_ptr<CustomizationItemViewModel> viewModel) {
    ViewModel = std::move(viewModel);
    SetEquipped(ViewModel->IsEquipped());
    // Both prices go off first, so a tile filled again drops the old one: disabling the video
    // price also ends its listening to the previous item's progress.
    HidePrices();

    std::string stats;
    for (const CustomizationItemStat& stat : ViewModel->Item().Stats) {
        if (!stats.empty()) stats += "\n";
        stats += CustomizationExtensions::ToReadableString(stat);
    }
    txtStats->text = stats;

    if (ViewModel->IsOwned.Value()) return;
    CostView* price = nullptr;
    const Cost* cost = ViewModel->Item().Cost.get();
    if (dynamic_cast<const CurrencyCost*>(cost)) {
        price = currencyCostView.Get();
    } else if (dynamic_cast<const AdsCost*>(cost)) {
        price = rewardedVideoCostView.Get();
    } else {
        throw NotImplementedError();
    }
    // Filled before it is shown, because the video price starts listening to progress when enabled
    // and needs its view model by then.
    price->Initialize(ViewModel);
    price->gameObject()->SetActive(true);
}

void CustomizationItemView::SetEquipped(bool equipped) { equippedObject->SetActive(equipped); }

void CustomizationItemView::Equip() {
    auto& player = GameStateViewModel::GameStatePlayerViewModel();
    if (dynamic_cast<const CustomizationHatItemViewModel*>(ViewModel.get())) {
        player.EquipHat(ViewModel->Id());
    } else if (dynamic_cast<const CustomizationSkinItemViewModel*>(ViewModel.get())) {
        player.EquipSkin(ViewModel->Id());
    } else {
        throw NotImplementedError();
    }
}

void CustomizationItemView::OnButtonClicked() { OnItemClicked().Forget(); }

engine::Task<void> CustomizationItemView::OnItemClicked() {
    if (_purchasing || !ViewModel) co_return;
    if (!ViewModel->IsOwned.Value()) {
        const std::string name = ViewModel->Id();
        engine::Log::Info("Trying to buy {0}", name);
        // Held across the wait, so a second click returns at the top instead of starting another
        // purchase.
        _purchasing = true;
        bool bought = false;
        try {
            bought = co_await ViewModel->TryBuy();
        } catch (...) {
            // A failed purchase must free the tile too, or it would ignore clicks from then on.
            _purchasing = false;
            throw;
        }
        // Only reached while the tile lives: a tile destroyed meanwhile (its scene replaced during the video) is
        // never resumed, and the purchase itself has completed in the view model.
        _purchasing = false;
        if (!bought) co_return;
        engine::Log::Info("Bought {0}", name);
        HidePrices();
        SetEquipped(true);
        Equip();
        co_return;
    }
    if (!ViewModel->IsEquipped()) Equip();
}

void CustomizationItemView::HidePrices() {
    rewardedVideoCostView->gameObject()->SetActive(false);
    currencyCostView->gameObject()->SetActive(false);
}

}  // namespace game
