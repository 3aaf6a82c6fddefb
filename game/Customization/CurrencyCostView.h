#pragma once
// A price in money or gems: the currency's icon and the amount. A price in another currency keeps whatever
// icon the template shows.
#include "game/Customization/CostView.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

namespace game {

class CurrencyCostView final : public CostView {
public:
    engine::Handle<engine::Image> imgCurrency;
    engine::Handle<engine::Text> txtCost;
    std::shared_ptr<const engine::Sprite> moneySprite;
    std::shared_ptr<const engine::Sprite> gemSprite;

    void VisitFields(engine::FieldVisitor& v) override;

    // The item's price must be a CurrencyCost.
    void Initialize(std::shared_ptr<CustomizationItemViewModel> viewModel) override;
};

}  // namespace game
