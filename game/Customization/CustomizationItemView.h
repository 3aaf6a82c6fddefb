#pragma once
// One tile of the shop: the item's picture in its rarity frame, its bonus lines, its price while it is not
// owned and a mark while it is worn. A click buys an item not owned (and wears it once bought) or wears an owned
// one; an item cannot be taken off here. While a purchase waits (for a video) the tile ignores further clicks.
#include "game/Customization/CurrencyCostView.h"
#include "game/Customization/RarityFrameView.h"
#include "game/Customization/RewardedVideoCostView.h"
#include "game/GameState/CustomizationItemViewModel.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

namespace game {

class CustomizationItemView final : public engine::Component {
public:
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::GameObject> equippedObject;
    engine::Handle<game::RewardedVideoCostView> rewardedVideoCostView;
    engine::Handle<game::CurrencyCostView> currencyCostView;
    engine::Handle<game::RarityFrameView> rarityFrameView;
    engine::Handle<engine::Text> txtStats;
    std::shared_ptr<CustomizationItemViewModel> ViewModel;

    void VisitFields(engine::FieldVisitor& v) override;

    // Throws NotImplementedError for an item not owned whose price the tile cannot show (none, or another kind).
    void Initialize(std::shared_ptr<CustomizationItemViewModel> viewModel);
    void SetEquipped(bool equipped);
    // Throws NotImplementedError for a view model that is neither a hat nor a skin.
    void Equip();
    engine::Task<void> OnItemClicked();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnButtonClicked();
    void HidePrices();

    bool _purchasing = false;
};

}  // namespace game
