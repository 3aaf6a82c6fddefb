/*
 * Keeps a tile's worn mark in step with the worn id that the subclass picks through WornIdOf.
 * OnEnable subscribes and refreshes the mark, OnWornIdChanged updates it, and OnDisable ends the
 * subscription on the observable that OnEnable remembered.
 */
#include "game/Customization/CustomizationKindItemView.h"

#include "game/GameState/GameStateViewModel.h"

namespace game {

void CustomizationKindItemView::VisitFields(engine::FieldVisitor& v) {
    v.Field("customizationItemView", customizationItemView);
}

void CustomizationKindItemView::Initialize(std::shared_ptr<CustomizationItemViewModel> viewModel) {
    customizationItemView->Initialize(std::move(viewModel));
}

void CustomizationKindItemView::OnEnable() {
    _wornId = &WornIdOf(GameStateViewModel::GameStatePlayerViewModel().CustomizationViewModel());
    _wornId->ValueChanged.Subscribe(this, &CustomizationKindItemView::OnWornIdChanged);
    // Whatever was worn while the tile was hidden (a purchase that ended with the shop closed) shows now.
    CustomizationItemView* tile = customizationItemView.Get();
    if (tile && tile->ViewModel) tile->SetEquipped(tile->ViewModel->IsEquipped());
}

void CustomizationKindItemView::OnDisable() {
    if (_wornId) _wornId->ValueChanged.Unsubscribe(this, &CustomizationKindItemView::OnWornIdChanged);
    _wornId = nullptr;
}

void CustomizationKindItemView::OnWornIdChanged(const std::optional<std::string>&,
                                                const std::optional<std::string>& newId) {
    CustomizationItemView* tile = customizationItemView.Get();
    if (!tile || !tile->ViewModel) return;
    // With nothing worn newId is empty and equals no id, so the mark goes off; with "a" worn, the
    // tile of "a" is marked and that of "b" is not.
    tile->SetEquipped(newId == tile->ViewModel->Id());
}

}  // namespace game
