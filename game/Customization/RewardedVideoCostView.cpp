/*
 * Shows a price in rewarded videos and a marker for ad tickets. Initialize stores the item and its
 * price; the ticket and progress events both end in UpdateView, which redraws everything from the
 * current values, so the values passed with the events are ignored.
 */
#include "game/Customization/RewardedVideoCostView.h"

#include "game/GameState/GameStateViewModel.h"
#include "game/Utils/Exceptions.h"

#include "engine/core/ComponentRegistry.h"

#include <fmt/format.h>

namespace game {

ENGINE_REGISTER_COMPONENT(RewardedVideoCostView);

void RewardedVideoCostView::VisitFields(engine::FieldVisitor& v) {
    v.Field("txtProgress", txtProgress);
    v.Field("hasTicketsObject", hasTicketsObject);
}

void RewardedVideoCostView::Awake() {
    _player = &GameStateViewModel::GameStatePlayerViewModel();
    _player->CurrentAdTickets().ValueChanged.Subscribe(this, &RewardedVideoCostView::OnAdTicketsChanged);
}

void RewardedVideoCostView::OnDestroy() {
    if (_player) _player->CurrentAdTickets().ValueChanged.Unsubscribe(this, &RewardedVideoCostView::OnAdTicketsChanged);
}

void RewardedVideoCostView::OnEnable() {
    // Initialize does not subscribe, so the view model has to be set before the widget is enabled.
    if (_viewModel)
        _viewModel->CurrentProgress.ValueChanged.Subscribe(this, &RewardedVideoCostView::OnCurrentProgressChanged);
}

void RewardedVideoCostView::OnDisable() {
    if (_viewModel)
        _viewModel->CurrentProgress.ValueChanged.Unsubscribe(this, &RewardedVideoCostView::OnCurrentProgressChanged);
}

void RewardedVideoCostView::Initialize(std::shared_ptr<CustomizationItemViewModel> viewModel) {
    auto adsCost = std::dynamic_pointer_cast<const AdsCost>(viewModel->Item().Cost);
    // The check comes before the fields are assigned, so a wrong price leaves the previous item in
    // place.
    if (!adsCost) throw ArgumentError("The item's price is not paid in rewarded videos", "viewModel");
    _adsCost = std::move(adsCost);
    _viewModel = std::move(viewModel);
    UpdateView();
}

void RewardedVideoCostView::UpdateView() {
    // Ticket changes can arrive before Initialize has set an item; _adsCost is set together with
    // _viewModel, so one check covers both.
    if (!_viewModel) return;
    // Two videos watched of five needed read "2/5".
    txtProgress->text = fmt::format("{0}/{1}", _viewModel->CurrentProgress.Value(), _adsCost->Amount);
    hasTicketsObject->SetActive(GameStateViewModel::GameStatePlayerViewModel().CurrentAdTickets().Value() > 0);
}

void RewardedVideoCostView::OnAdTicketsChanged(const int32_t&, const int32_t&) { UpdateView(); }

void RewardedVideoCostView::OnCurrentProgressChanged(const int32_t&, const int32_t&) { UpdateView(); }

}  // namespace game
