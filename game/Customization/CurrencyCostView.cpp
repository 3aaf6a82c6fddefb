/*
 * Shows a price by casting the item's cost to CurrencyCost, then writing its amount and choosing
 * the sprite.
 */
#include "game/Customization/CurrencyCostView.h"

#include "game/Configuration/CurrencyCost.h"
#include "game/Utils/Exceptions.h"

#include "engine/core/ComponentRegistry.h"

#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(CurrencyCostView);

void CurrencyCostView::VisitFields(engine::FieldVisitor& v) {
    v.Field("imgCurrency", imgCurrency);
    v.Field("txtCost", txtCost);
    v.Field("moneySprite", moneySprite);
    v.Field("gemSprite", gemSprite);
}

void CurrencyCostView::Initialize(std::shared_ptr<CustomizationItemViewModel> viewModel) {
    const auto* cost = dynamic_cast<const CurrencyCost*>(viewModel->Item().Cost.get());
    // The cast gives null for another kind of cost and for no cost at all; throwing here leaves
    // the widget untouched.
    if (!cost) throw ArgumentError("The item's price is not paid in a currency", "viewModel");
    // Written before the switch, so the amount appears whichever currency it is.
    txtCost->text = std::to_string(cost->Amount);
    switch (cost->CurrencyType) {
        case CurrencyType::Gem: imgCurrency->sprite = gemSprite; break;
        case CurrencyType::Money: imgCurrency->sprite = moneySprite; break;
        default: break;
    }
}

}  // namespace game
