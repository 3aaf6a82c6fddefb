/*
 * Keeps one market's row in step with its view model. Awake finds that view model by the
 * configured market type, and Refresh and the click handlers return early without it. Refresh
 * redraws the whole row from the state, while collecting and revealing change the state first and
 * then call Refresh. Collect is the one place here that credits income, for the plain button at
 * once and for the x2 button after the ad. The two paths share _x2Pending, which Refresh reads to
 * keep both collect buttons off while the ad is awaited.
 */
#include "game/UI/MarketPopupRowView.h"

#include "game/Configuration/CurrencyType.h"
#include "game/Monetization/AdsManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/SFX/SFXManager.h"
#include "game/UI/CurrenciesParticleController.h"
#include "game/UI/MarketsPopupScreenView.h"
#include "game/UI/MenuManager.h"
#include "game/UI/MovingToMarketScreenView.h"
#include "game/UI/PromoteMarketScreenView.h"
#include "game/Utils/EnumText.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tasks/Waits.h"

#include <fmt/format.h>

namespace game {

ENGINE_REGISTER_COMPONENT(MarketPopupRowView);

namespace {

// A null object is skipped, so Refresh also works on a row with some parts unset.
void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// Switches the whole object that carries the component, not just the component itself.
template <class T>
void SetShown(const engine::Handle<T>& target, bool shown) {
    if (T* component = target.Get()) component->gameObject()->SetActive(shown);
}

// As a non-template this overload wins for object handles, which are switched directly rather than
// through a component's owner.
void SetShown(const engine::Handle<engine::GameObject>& target, bool shown) { SetShown(target.Get(), shown); }

}  // namespace

void MarketPopupRowView::VisitFields(engine::FieldVisitor& v) {
    v.Field("configuration", configuration);
    v.Field("marketRankView", marketRankView);
    v.Field("lockedContent", lockedContent);
    v.Field("unlockedContent", unlockedContent);
    v.Field("txtIncome", txtIncome);
    v.Field("txtMarketName", txtMarketName);
    v.Field("txtTimeToCollectIncome", txtTimeToCollectIncome);
    v.Field("notCollectableVisuals", notCollectableVisuals);
    v.Field("btnMarket", btnMarket);
    v.Field("btnCollectIncome", btnCollectIncome);
    v.Field("btnReveal", btnReveal);
    v.Field("btnX2", btnX2);
    v.Field("btnUpgrade", btnUpgrade);
    v.Field("completionProgressSlider", completionProgressSlider);
    v.Field("completionProgressText", completionProgressText);
    v.Field("claimSound", claimSound);
    v.Field("claimSoundVolume", claimSoundVolume);
    v.Field("goSound", goSound);
    v.Field("goSoundVolume", goSoundVolume);
    v.Field("revealSound", revealSound);
    v.Field("revealSoundVolume", revealSoundVolume);
    v.Field("youAreHereWidget", youAreHereWidget);
    v.Field("marketProgressView", marketProgressView);
}

// Whole seconds are cut, not rounded, so less than one second left already reads 00:00:00. With
// 10747 seconds left, the hours are 10747 / 3600 = 2, the minutes 179 % 60 = 59 and the seconds 7,
// giving "02:59:07". The hours are not wrapped at 24, so a wait of 100 hours shows as "100:00:00".
std::string MarketPopupRowView::FormatTimeToCollectIncome(DateTime::Duration timeLeft) {
    const int64_t seconds = timeLeft.count() > 0 ? timeLeft.count() / DateTime::TicksPerSecond : 0;
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void MarketPopupRowView::Awake() {
    if (auto* b = btnMarket.Get()) b->onClick.AddListener(this, &MarketPopupRowView::OnMarketButtonClicked);
    if (auto* b = btnCollectIncome.Get())
        b->onClick.AddListener(this, &MarketPopupRowView::OnCollectIncomeButtonClicked);
    if (auto* b = btnReveal.Get()) b->onClick.AddListener(this, &MarketPopupRowView::OnRevealButtonClicked);
    if (auto* b = btnX2.Get()) b->onClick.AddListener(this, &MarketPopupRowView::StartX2);
    if (auto* b = btnUpgrade.Get()) b->onClick.AddListener(this, &MarketPopupRowView::OnUpgradeButtonClicked);

    // Without a configuration there is no lookup, so a view model in hand also means that
    // configuration is set. LoadMarketAsync and ShowPromoteDialogAsync rely on this when they
    // dereference it.
    const auto* found = configuration ? GameStateViewModel::MarketsViewModels().Find(configuration->MarketType) : nullptr;
    if (found) _marketViewModel = *found;
    if (!_marketViewModel) {
        // The screen goes on with the other markets.
        engine::Log::Error(this, "Markets screen: market {0} has no state, its row is skipped",
                           configuration ? EnumToString(configuration->MarketType) : std::string("(none)"));
        gameObject()->SetActive(false);
    }
}

// Mirrors Awake listener by listener; a button added there needs its removal here. The handles are
// checked again because a button may be gone before the row.
void MarketPopupRowView::OnDestroy() {
    if (auto* b = btnMarket.Get()) b->onClick.RemoveListener(this, &MarketPopupRowView::OnMarketButtonClicked);
    if (auto* b = btnCollectIncome.Get())
        b->onClick.RemoveListener(this, &MarketPopupRowView::OnCollectIncomeButtonClicked);
    if (auto* b = btnReveal.Get()) b->onClick.RemoveListener(this, &MarketPopupRowView::OnRevealButtonClicked);
    if (auto* b = btnX2.Get()) b->onClick.RemoveListener(this, &MarketPopupRowView::StartX2);
    if (auto* b = btnUpgrade.Get()) b->onClick.RemoveListener(this, &MarketPopupRowView::OnUpgradeButtonClicked);
}

// The row never claims the reward itself, so it listens for the flag to change and redraws then.
void MarketPopupRowView::OnEnable() {
    if (!_marketViewModel) return;
    _rewardClaimed = _marketViewModel->RewardClaimed();
    _rewardClaimed->ValueChanged.Subscribe(this, &MarketPopupRowView::OnRewardClaimedValueChanged);
}

void MarketPopupRowView::OnDisable() {
    if (!_rewardClaimed) return;
    _rewardClaimed->ValueChanged.Unsubscribe(this, &MarketPopupRowView::OnRewardClaimedValueChanged);
    _rewardClaimed.reset();
}

void MarketPopupRowView::Start() {
    if (!_marketViewModel) return;
    // Until this call the progress view falls back to the market being played, which is the wrong
    // one for the other rows.
    if (auto* progress = marketProgressView.Get()) progress->Initialize(_marketViewModel);
    engine::Log::Info("Promote, {0} - INITIALIZING ROW VIEW current rank: {1}",
                      EnumToString(_marketViewModel->MarketType()), _marketViewModel->CurrentRank()->Value());
    Refresh();
}

// Can be called at any time and repeatedly, since it derives the row from the current state. It
// does not show btnCollectIncome or btnX2 again, it only sets whether they react, so buttons
// hidden by ShowCollected stay hidden.
void MarketPopupRowView::Refresh() {
    const MarketStateViewModel* market = _marketViewModel.get();
    if (!market) return;
    const bool unlocked = market->IsUnlocked()->Value();
    // A market that is unlocked but not yet revealed still shows its locked content, though its
    // travel button already reacts.
    const bool revealed = unlocked && market->IsRevealed()->Value();
    SetShown(lockedContent, !revealed);
    SetShown(unlockedContent, revealed);
    SetShown(btnReveal, market->AwaitsReveal());
    if (auto* b = btnMarket.Get()) b->interactable = unlocked;

    const int32_t progress = market->CurrentProgress();
    const int32_t points = market->PointsToComplete();
    if (auto* slider = completionProgressSlider.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(points));
        slider->SetValue(static_cast<float>(progress));
    }
    if (auto* text = completionProgressText.Get()) text->text = fmt::format("{0}/{1}", progress, points);
    if (auto* text = txtIncome.Get()) text->text = fmt::format("{0}", market->CurrentIncome());
    if (auto* text = txtTimeToCollectIncome.Get()) text->text = FormatTimeToCollectIncome(market->TimeToCollectIncome());

    const bool canCollect = market->CanCollectIncome();
    // A refresh during the ad, for example from a claimed reward, must not bring the buttons back,
    // so the pending flag outweighs income that is due.
    SetCollectButtonsInteractable(canCollect && !_x2Pending);
    SetShown(txtTimeToCollectIncome, !canCollect);
    SetShown(notCollectableVisuals, !canCollect);

    if (auto* text = txtMarketName.Get()) text->text = market->Configuration().Name;
    const auto& current = GameStateViewModel::CurrentMarket().Value();
    // With no current market no row is marked as here, and each keeps its travel button.
    const bool here = current && current->MarketType() == market->MarketType();
    SetShown(youAreHereWidget, here);
    SetShown(btnMarket, !here);
    SetShown(btnUpgrade, market->CanUpgrade());
    if (auto* rank = marketRankView.Get()) rank->Initialize(market->CurrentRank()->Value());
}

void MarketPopupRowView::SetCollectButtonsInteractable(bool interactable) {
    if (auto* b = btnCollectIncome.Get()) b->interactable = interactable;
    if (auto* b = btnX2.Get()) b->interactable = interactable;
}

void MarketPopupRowView::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, float volume) const {
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySFX(clip, volume);
}

void MarketPopupRowView::OnRevealButtonClicked() {
    if (!_marketViewModel) return;
    _marketViewModel->Reveal();
    // The row has no subscription to the revealed flag, so it has to redraw itself after changing
    // it.
    Refresh();
    PlaySound(revealSound, revealSoundVolume);
}

// Nobody waits for the task: the click returns and the fly-in runs on by itself.
void MarketPopupRowView::OnCollectIncomeButtonClicked() { CollectIncome(1).Forget(); }

void MarketPopupRowView::StartX2() { OnX2ButtonClicked().Forget(); }

engine::Task<void> MarketPopupRowView::OnX2ButtonClicked() {
    if (!_marketViewModel) co_return;
    // Neither collection may start while the ad decides this one, whatever refreshes the row meanwhile.
    _x2Pending = true;
    SetCollectButtonsInteractable(false);
    const std::optional<int32_t> collected = co_await CollectTwiceWhenGranted(_marketViewModel);
    // Cleared before either branch goes on, because both end in Refresh, which would otherwise
    // leave the buttons off.
    _x2Pending = false;
    if (collected) {
        co_await ShowCollected(*collected);
    } else {
        Refresh();
    }
}

// The market is taken by value so that the coroutine holds its own share of it across the wait for
// the ad; a reference to the row's pointer could outlive the row.
engine::Task<std::optional<int32_t>> MarketPopupRowView::CollectTwiceWhenGranted(
    std::shared_ptr<MarketStateViewModel> market) {
    const bool granted = co_await AdsManager::ShowAdAsync();
    if (!granted) co_return std::nullopt;
    // Whether the income is due is checked after the ad, so the result can be none even when the
    // ad was granted.
    co_return Collect(*market, 2);
}

std::optional<int32_t> MarketPopupRowView::Collect(MarketStateViewModel& market, int32_t multiplier) {
    if (!market.CanCollectIncome()) return std::nullopt;
    // The amount is worked out before the income is collected, so it does not depend on what
    // collecting does to the state. An income of 750 with multiplier 2 returns 1500 for the
    // fly-in.
    const int32_t amount = SaturatingMultiply(multiplier, market.CurrentIncome());
    market.CollectIncome(multiplier);
    return amount;
}

engine::Task<void> MarketPopupRowView::CollectIncome(int32_t multiplier) {
    if (!_marketViewModel) co_return;
    // The credit happens before the first wait of this coroutine, so the money does not depend on
    // the animation finishing.
    const std::optional<int32_t> collected = Collect(*_marketViewModel, multiplier);
    if (!collected) {
        Refresh();
        co_return;
    }
    co_await ShowCollected(*collected);
}

engine::Task<void> MarketPopupRowView::ShowCollected(int32_t amount) {
    PlaySound(claimSound, claimSoundVolume);
    // Gone until the next scene builds the row again: one collection per opening.
    SetShown(btnCollectIncome, false);
    SetShown(btnX2, false);
    co_await CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Money, amount);
    // The countdown takes over only after the fly-in, unless something else refreshes the row
    // sooner.
    Refresh();
}

void MarketPopupRowView::OnMarketButtonClicked() {
    if (!_marketViewModel) return;
    const auto& current = GameStateViewModel::CurrentMarket().Value();
    // Clicking the market already being played just closes the screen instead of loading the same
    // market again.
    if (current && current->MarketType() == _marketViewModel->MarketType()) {
        if (auto* screen = MarketsPopupScreenView::Instance()) screen->Hide();
        return;
    }
    PlaySound(goSound, goSoundVolume);
    LoadMarketAsync().Forget();
}

engine::Task<void> MarketPopupRowView::LoadMarketAsync() {
    if (auto* menu = MenuManager::Instance())
        if (auto* moving = menu->MovingToMarketScreenView()) moving->Show();
    // Leaves the moving screen visible for two seconds before the load starts. When there is no
    // such screen the wait still applies.
    co_await engine::Delay(SecondsBeforeTravel);
    GameStateViewModel::LoadMarket(*configuration);
}

void MarketPopupRowView::OnUpgradeButtonClicked() { ShowPromoteDialogAsync().Forget(); }

engine::Task<void> MarketPopupRowView::ShowPromoteDialogAsync() {
    MenuManager* menu = MenuManager::Instance();
    PromoteMarketScreenView* dialog = menu ? menu->PromotedMarketScreenView() : nullptr;
    if (!dialog || !_marketViewModel) co_return;
    // The dialog reports whether the promotion went through; closing it without one leaves the row
    // and the scene as they are.
    const bool promoted = co_await dialog->ShowAsync(_marketViewModel);
    if (!promoted) co_return;
    engine::Log::Info("PROMOTE, new rank is: {0}", _marketViewModel->CurrentRank()->Value());
    // Loads the promoted market even when it is the one being played, unlike the travel button, so
    // that the scene starts from the new rank.
    GameStateViewModel::LoadMarket(*configuration);
}

void MarketPopupRowView::OnRewardClaimedValueChanged(const bool&, const bool&) { Refresh(); }

}  // namespace game
