/*
 * Turns one opening of the popup into an awaitable yes or no. ShowAsync keeps the market and a new
 * completion source, opens the popup and waits, while Cancel, Continue or the popup's disabling
 * settle the wait through Answer. _promoted records that the rank was already raised, so closing
 * during the pause before Continue still answers yes.
 */
#include "game/UI/PromoteMarketScreenView.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Waits.h"

#include <utility>

namespace game {

ENGINE_REGISTER_COMPONENT(PromoteMarketScreenView);

namespace {

void SetShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (auto* b = button.Get()) b->gameObject()->SetActive(shown);
}

}  // namespace

void PromoteMarketScreenView::VisitFields(engine::FieldVisitor& v) {
    PopupScreenView::VisitFields(v);
    v.Field("btnContinue", btnContinue);
    v.Field("btnCancel", btnCancel);
    v.Field("btnPromote", btnPromote);
    v.Field("previousMarketRankView", previousMarketRankView);
    v.Field("promotedMarketRankView", promotedMarketRankView);
}

void PromoteMarketScreenView::Awake() {
    PopupScreenView::Awake();
    if (auto* button = btnContinue.Get()) {
        button->onClick.AddListener(this, &PromoteMarketScreenView::OnContinueButtonClicked);
        button->gameObject()->SetActive(false);
    }
    if (auto* button = btnCancel.Get()) button->onClick.AddListener(this, &PromoteMarketScreenView::OnButtonCancelClicked);
    if (auto* button = btnPromote.Get()) button->onClick.AddListener(this, &PromoteMarketScreenView::StartPromote);
}

void PromoteMarketScreenView::OnDestroy() {
    PopupScreenView::OnDestroy();
    if (auto* button = btnContinue.Get())
        button->onClick.RemoveListener(this, &PromoteMarketScreenView::OnContinueButtonClicked);
    if (auto* button = btnCancel.Get())
        button->onClick.RemoveListener(this, &PromoteMarketScreenView::OnButtonCancelClicked);
    if (auto* button = btnPromote.Get()) button->onClick.RemoveListener(this, &PromoteMarketScreenView::StartPromote);
}

engine::Task<bool> PromoteMarketScreenView::ShowAsync(std::shared_ptr<MarketStateViewModel> market) {
    Answer(false);  // a replaced opening was not promoted for its caller
    tcs.emplace();
    // Held in a local because a later ShowAsync replaces tcs; this call keeps waiting on its own
    // task.
    engine::Task<bool> answer = tcs->GetTask();
    _marketStateViewModel = std::move(market);
    _promoted = false;
    // The market must not be null. The rank is read before any promotion, so rank 3 shows 3 and 4.
    const int32_t rank = _marketStateViewModel->CurrentRank()->Value();
    if (auto* view = previousMarketRankView.Get()) view->Initialize(rank);
    if (auto* view = promotedMarketRankView.Get()) view->Initialize(rank + 1);
    engine::Log::Info("PROMOTE, promoting from {0} to {1}", rank, rank + 1);
    SetShown(btnContinue, false);
    Show();
    co_return co_await answer;
}

// Brings back the two buttons that an earlier promotion hid; Continue was already hidden by
// ShowAsync.
void PromoteMarketScreenView::OnShown() {
    SetShown(btnCancel, true);
    SetShown(btnPromote, true);
}

// A void click handler over the coroutine: Forget lets it run on with nobody awaiting it.
void PromoteMarketScreenView::StartPromote() { OnButtonPromoteClicked().Forget(); }

engine::Task<void> PromoteMarketScreenView::OnButtonPromoteClicked() {
    if (!_marketStateViewModel) co_return;
    // Both choices go before Promote runs, so the pause offers no second press and no Cancel after
    // the rank is raised.
    SetShown(btnCancel, false);
    SetShown(btnPromote, false);
    _marketStateViewModel->Promote();
    _promoted = true;
    co_await engine::Delay(SecondsBeforeContinue);
    SetShown(btnContinue, true);
}

void PromoteMarketScreenView::OnButtonCancelClicked() {
    Answer(false);
    Hide();
}

// Unlike Cancel this does not hide the popup, it only releases the awaiting caller.
void PromoteMarketScreenView::OnContinueButtonClicked() {
    SetShown(btnContinue, false);
    Answer(true);
}

// Closed by the back key, the close button or the background: the market is promoted and saved by then or not,
// and the caller hears which.
void PromoteMarketScreenView::OnDisable() { Answer(_promoted); }

void PromoteMarketScreenView::Answer(bool promoted) {
    // Empty until the first ShowAsync, so being disabled before then answers nobody.
    if (tcs) tcs->SetResult(promoted);
}

}  // namespace game
