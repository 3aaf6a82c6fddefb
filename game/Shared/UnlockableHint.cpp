/*
 * Shows the price pad of one unlockable object and passes payments on to its view model.
 * Initialize binds the pad to a view model and configuration, after which changes of IsUnlockable
 * show or hide it. Pay forwards the money and then redraws the price and the fill, both computed
 * from the amount still owed.
 */
#include "game/Shared/UnlockableHint.h"

#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateUnlockableObjectViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

ENGINE_REGISTER_COMPONENT(UnlockableHint);

void UnlockableHint::VisitFields(engine::FieldVisitor& v) {
    v.Field("priceText", priceText);
    v.Field("fillProgress", fillProgress);
    v.Field("arrowIndicator", arrowIndicator);
    v.Field("gift", gift);
}

// May be called again for another object: the handler is taken off the old view model before the
// pointer is replaced, otherwise the old object would go on switching this pad. The configuration
// is kept as a plain pointer, so it must outlive the pad's use of it.
void UnlockableHint::Initialize(std::shared_ptr<MarketStateUnlockableObjectViewModel> viewModel,
                                const MarketUnlockableObjectConfiguration& configuration, bool showGift) {
    if (_viewModel) _viewModel->IsUnlockable().ValueChanged.Unsubscribe(this, &UnlockableHint::OnIsUnlockableValueChanged);
    _viewModel = std::move(viewModel);
    _configuration = &configuration;
    gift->gameObject()->SetActive(showGift);
    // Its destroy step removes the subscription below, so the pad must have been created first.
    if (!Awoken()) gameObject()->SetActive(true);
    if (_viewModel->IsUnlockable().Value()) {
        Show();
    } else {
        Hide();
    }
    _viewModel->IsUnlockable().ValueChanged.Subscribe(this, &UnlockableHint::OnIsUnlockableValueChanged);
}

void UnlockableHint::OnIsUnlockableValueChanged(const bool&, const bool&) {
    // The value now, not the one this raise carries: an object with nothing to pay unlocks inside the raise that
    // made it buyable, and the pad must end hidden then.
    if (_viewModel->IsUnlockable().Value()) {
        Show();
    } else {
        Hide();
    }
}

// Answers 0 before Initialize, which makes Pay return before it touches the null view model.
int32_t UnlockableHint::MoneyLeft() const { return _viewModel ? _viewModel->UnlockMoneyLeft().Value() : 0; }

// The paid share of the price at the current rank, or at rank 1 without a current market. A price
// of 100 at rank 2 with 50 left gives (200 - 50) / 200 = 0.75. A total of 0 counts as full, which
// also avoids dividing by zero.
float UnlockableHint::FillAmount() const {
    const auto& market = GameStateViewModel::CurrentMarket().Value();
    const int32_t rank = market ? market->CurrentRank()->Value() : 1;
    const int32_t total = SaturatingMultiply(_configuration->UnlockPrice, rank);
    if (total == 0) return 1.0f;
    return (static_cast<float>(total) - static_cast<float>(MoneyLeft())) / static_cast<float>(total);
}

void UnlockableHint::Show() {
    gameObject()->SetActive(true);
    RefreshPrice();
    arrowIndicator->SetActive(GameStateViewModel::FTUEInProgress() &&
                              _configuration->ShowArrowIndicatorOnUnlockableDuringFTUE);
}

void UnlockableHint::Hide() { gameObject()->SetActive(false); }

void UnlockableHint::RefreshPrice() {
    priceText->text = std::to_string(MoneyLeft());
    fillProgress->fillAmount = FillAmount();
}

void UnlockableHint::Pay(int32_t amountToPay) {
    engine::Log::Info(this, "Trying to pay from user...");
    if (MoneyLeft() <= 0) {
        engine::Log::Warning(this, "Already unlocked");
        return;
    }
    _viewModel->PayToUnlock(amountToPay);
    // The pad listens only to IsUnlockable, not to the money left, so a payment has to redraw the
    // price itself.
    RefreshPrice();
}

// Removes the handler so that the view model, which may live on, does not call a destroyed pad.
void UnlockableHint::OnDestroy() {
    engine::Log::Info(this, "Destroying hint... {0}", engine::Engine::Current().ActiveSceneName());
    if (_viewModel) _viewModel->IsUnlockable().ValueChanged.Unsubscribe(this, &UnlockableHint::OnIsUnlockableValueChanged);
}

}  // namespace game
