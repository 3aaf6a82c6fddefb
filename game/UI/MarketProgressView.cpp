/*
 * Draws a market's completion and pays out its reward. RefreshView is the single drawing path,
 * reached from unlock events, from a change of the claimed flag, from Initialize and after a
 * claim. OnEnable and OnDisable bracket both subscriptions, while Initialize moves the claimed one
 * over to another market. _rewardClaimed doubles as the sign that this subscription exists.
 */
#include "game/UI/MarketProgressView.h"

#include "game/Configuration/CurrencyType.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"
#include "game/UI/CurrenciesParticleController.h"

#include "engine/core/ComponentRegistry.h"

#include <fmt/format.h>

#include <utility>

namespace game {

ENGINE_REGISTER_COMPONENT(MarketProgressView);

void MarketProgressView::VisitFields(engine::FieldVisitor& v) {
    v.Field("completionProgressSlider", completionProgressSlider);
    v.Field("completionProgressText", completionProgressText);
    v.Field("claimedVisuals", claimedVisuals);
    v.Field("claimableVisuals", claimableVisuals);
    v.Field("collectRewardButton", collectRewardButton);
}

void MarketProgressView::Awake() {
    if (auto* button = collectRewardButton.Get())
        button->onClick.AddListener(this, &MarketProgressView::StartCollectReward);
}

void MarketProgressView::OnDestroy() {
    if (auto* button = collectRewardButton.Get())
        button->onClick.RemoveListener(this, &MarketProgressView::StartCollectReward);
}

void MarketProgressView::OnEnable() {
    MarketStateUnlockableObjectViewModel::Unlocked().Subscribe(this, &MarketProgressView::RefreshView);
    _listeningToUnlocks = true;
    // Only a fallback: a market set earlier by Initialize is kept when the view is enabled again.
    if (!_viewModel) _viewModel = GameStateViewModel::CurrentMarket().Value();
    ListenToRewardClaimed();
    RefreshView();
}

void MarketProgressView::OnDisable() {
    if (_listeningToUnlocks)
        MarketStateUnlockableObjectViewModel::Unlocked().Unsubscribe(this, &MarketProgressView::RefreshView);
    _listeningToUnlocks = false;
    StopListeningToRewardClaimed();
}

// Leaves the old market's observable before the pointer is replaced. It subscribes to the new one
// only if the view was listening before, so a disabled view gets no subscription until OnEnable
// makes it.
void MarketProgressView::Initialize(std::shared_ptr<MarketStateViewModel> viewModel) {
    const bool listening = static_cast<bool>(_rewardClaimed);
    StopListeningToRewardClaimed();
    _viewModel = std::move(viewModel);
    if (listening) ListenToRewardClaimed();
    RefreshView();
}

void MarketProgressView::ListenToRewardClaimed() {
    if (!_viewModel) return;
    _rewardClaimed = _viewModel->RewardClaimed();
    _rewardClaimed->ValueChanged.Subscribe(this, &MarketProgressView::OnRewardClaimedValueChanged);
}

void MarketProgressView::StopListeningToRewardClaimed() {
    if (!_rewardClaimed) return;
    _rewardClaimed->ValueChanged.Unsubscribe(this, &MarketProgressView::OnRewardClaimedValueChanged);
    _rewardClaimed.reset();
}

void MarketProgressView::RefreshView() {
    if (!_viewModel) return;
    const int32_t progress = _viewModel->CurrentProgress();
    const int32_t points = _viewModel->PointsToComplete();
    const bool claimed = _viewModel->RewardClaimed()->Value();
    if (auto* slider = completionProgressSlider.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(points));
        slider->SetValue(static_cast<float>(progress));
    }
    if (auto* text = completionProgressText.Get()) text->text = fmt::format("{0}/{1}", progress, points);
    if (auto* shown = claimedVisuals.Get()) shown->SetActive(claimed);
    // Claimable means exactly complete and not yet claimed: at 12/12 the visuals show, at 11/12 or
    // once claimed they do not.
    if (auto* shown = claimableVisuals.Get()) shown->SetActive(progress == points && !claimed);
}

void MarketProgressView::OnRewardClaimedValueChanged(const bool&, const bool&) { RefreshView(); }

void MarketProgressView::StartCollectReward() { OnCollectRewardButtonClicked().Forget(); }

// Checks the conditions again on each click, because RefreshView only switches visuals and never
// disables the button. A second click after the claim therefore ends here without more gems.
engine::Task<void> MarketProgressView::OnCollectRewardButtonClicked() {
    if (!_viewModel || _viewModel->RewardClaimed()->Value() ||
        _viewModel->CurrentProgress() != _viewModel->PointsToComplete())
        co_return;
    // Claimed and credited in one step, so no later fault can mark the reward taken without its gems.
    _viewModel->ClaimMarketReward();
    GameStateViewModel::GameStatePlayerViewModel().AddCurrentGems(RewardGems);
    RefreshView();
    // Comes last because it only shows gems that are already credited.
    co_await CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Gem, RewardGems);
}

}  // namespace game
