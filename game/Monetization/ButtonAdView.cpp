/*
 * Drives the offer with one endless routine that shows the button, waits until it is hidden and
 * then sits out the cooldown, while a press runs beside it as a task of its own. The two meet in
 * the button's active flag and _currentCooldown: whatever hides the button, the timer or a granted
 * ad, lets the routine move on. The reward is worked out once per appearance, and a press pays the
 * amount on show.
 */
#include "game/Monetization/ButtonAdView.h"

#include "game/Configuration/CurrencyType.h"
#include "game/Configuration/MarketIdentity.h"
#include "game/Monetization/AdsManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/RewardFlyIn.h"
#include "game/Utils/SaturatingMath.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tasks/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonAdView);

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

void ButtonAdView::VisitFields(engine::FieldVisitor& v) {
    v.Field("txt", txt);
    v.Field("secondsCooldownAfterRewardReceived", secondsCooldownAfterRewardReceived);
    v.Field("secondsCooldownDefault", secondsCooldownDefault);
    v.Field("button", button);
    v.Field("buttonSlider", buttonSlider);
    v.Field("txtSlider", txtSlider);
    v.Field("hasTicketsObject", hasTicketsObject);
}

void ButtonAdView::Awake() {
    button->onClick.AddListener(this, &ButtonAdView::OnClick);
    // Only changes arrive here; the count at the time of an appearance is read in TryShowButton.
    // The callback holds a plain this, so OnDestroy must drop the subscription.
    _ticketsChanged = GameStateViewModel::GameStatePlayerViewModel().CurrentAdTickets().ValueChanged.Subscribe(
        [this](const int32_t&, const int32_t& newCount) { OnTicketsValueChanged(newCount); });
}

void ButtonAdView::Start() { RunCycle().Forget(); }

void ButtonAdView::OnDestroy() {
    _ticketsChanged.Reset();
    if (auto* own = button.Get()) own->onClick.RemoveListener(this, &ButtonAdView::OnClick);
}

bool ButtonAdView::ButtonShown() const { return button->gameObject()->ActiveSelf(); }

void ButtonAdView::OnTicketsValueChanged(int32_t newCount) { hasTicketsObject->SetActive(newCount > 0); }

engine::Task<void> ButtonAdView::RunCycle() {
    HideButton();
    _currentCooldown = secondsCooldownDefault;
    engine::Log::Info("ButtonAdView Starting buttonAdView, FTUEInProgress? {0}",
                      BoolText(GameStateViewModel::FTUEInProgress()));
    co_await engine::WaitUntil([] { return !GameStateViewModel::FTUEInProgress(); });
    engine::Log::Info("ButtonAdView Waiting initial cooldown, currentCooldown:{0} seconds", _currentCooldown);
    co_await engine::Delay(_currentCooldown);
    while (true) {
        TryShowButton();
        engine::Log::Info("ButtonAdView Waiting for button to be inactive, currently active? {0}",
                          BoolText(ButtonShown()));
        // Holds at once when TryShowButton refused to show anything, so a missing video or a zero
        // reward just costs one more cooldown before the next try.
        co_await engine::WaitUntil([this] { return !ButtonShown(); });
        engine::Log::Info("ButtonAdView Waiting cooldown, currentCooldown:{0} seconds", _currentCooldown);
        co_await engine::Delay(_currentCooldown);
    }
}

void ButtonAdView::TryShowButton() {
    const bool available = AdsManager::IsRewardedVideoAvailable();
    engine::Log::Info("ButtonAdView Trying to show button, Rewarded video available?: {0} ", BoolText(available));
    // A ticket does not count: without a loaded video the offer does not appear.
    if (!available) return;
    // Stays fixed for the whole appearance: an object bought or unlocked while the button is up
    // changes only the next offer.
    _currentRewardAmount = RewardAmount();
    // An offer of nothing is not worth a press.
    if (_currentRewardAmount <= 0) return;
    txt->text = fmt::format("+{0}", _currentRewardAmount);

    engine::Log::Info("ButtonAdView Enabling button...");
    button->gameObject()->SetActive(true);
    hasTicketsObject->SetActive(GameStateViewModel::GameStatePlayerViewModel().CurrentAdTickets().Value() > 0);
    _timeLeft = AppearanceSeconds;
    buttonSlider->SetMinValue(0.0f);
    buttonSlider->SetMaxValue(AppearanceSeconds);

    engine::Log::Info("ButtonAdView Starting delayed call...");
    // Both end steps hide the button, and hiding it twice changes nothing. The second one is
    // needed for a granted ad, which ends the timer early through Kill(true) and so skips the
    // first.
    currentButtonTween = engine::Tweens::DelayedCall(this, AppearanceSeconds,
                                                     [this] {
                                                         engine::Log::Info(
                                                             "ButtonAdView Delayed callback called! disabling button...");
                                                         HideButton();
                                                     })
                             .SetUnscaledTime()
                             .OnUpdate([this] { UpdateSlider(); })
                             .OnComplete([this] {
                                 engine::Log::Info("ButtonAdView Completed! disabling button...");
                                 HideButton();
                             });
}

void ButtonAdView::UpdateSlider() {
    // Set before the subtraction, so the slider starts full at 7. The text comes after it and
    // rounds up: with 6.2 seconds left it reads "7s", and "0s" appears only once no time is left.
    buttonSlider->SetValue(_timeLeft);
    _timeLeft -= engine::Time::DeltaTime();
    // The last update of a frame longer than a second takes the time left below 0; the next appearance starts
    // with this text on screen.
    txtSlider->text = fmt::format("{0}s", static_cast<int32_t>(std::ceil(std::max(0.0f, _timeLeft))));
    engine::Log::Info("ButtonAdView Updating slider...");
}

void ButtonAdView::HideButton() { button->gameObject()->SetActive(false); }

int32_t ButtonAdView::RewardAmount() {
    int32_t highestPrice = 0;
    for (const auto& [type, market] : GameStateViewModel::MarketsViewModels()) {
        if (!market->IsUnlocked()->Value()) continue;
        for (const auto& [identity, object] : market->UnlockableObjectsViewModels()) {
            if (identity == MarketIdentity::NEXT_MARKET) continue;
            if (!object->IsUnlockable().Value() && !object->IsUnlocked().Value()) continue;
            highestPrice = std::max(highestPrice, object->Configuration().UnlockPrice);
        }
    }
    return RewardFor(highestPrice, GameStateViewModel::CurrentMarket().Value()->CurrentRank()->Value());
}

// A price of 101 at rank 2 gives 202, a fifth of that is 40.4, and the reward is 41. Rounding up
// means a positive product pays at least 1.
int32_t ButtonAdView::RewardFor(int32_t highestPrice, int32_t rank) {
    return static_cast<int32_t>(std::ceil(static_cast<float>(SaturatingMultiply(highestPrice, rank)) * 0.2f));
}

void ButtonAdView::OnClick() { OnClickAsync().Forget(); }

// The amount is copied before the first wait, because a later appearance can overwrite
// _currentRewardAmount while the ad is still running; credit and fly-in then both use the amount
// of the press.
engine::Task<void> ButtonAdView::OnClickAsync() {
    // A refused or failed ad leaves the button up until its timer ends; it may be pressed again. (The answer
    // is awaited on its own line: with g++ 12 a co_await inside an if condition crashes on resumption.)
    const int32_t amount = _currentRewardAmount;
    const bool granted = co_await PayWhenGranted(amount);
    if (granted) co_await OnRewardedVideoWatched(amount);
}

// Touches no member and gets the amount by value, which is what lets it finish without a view.
engine::Task<bool> ButtonAdView::PayWhenGranted(int32_t amount) {
    const bool granted = co_await AdsManager::ShowAdAsync();
    if (granted) GameStateViewModel::GameStatePlayerViewModel().AddCurrentMoney(amount);
    co_return granted;
}

engine::Task<void> ButtonAdView::OnRewardedVideoWatched(int32_t amount) {
    // Must come before the timer is completed: that hides the button, and RunCycle then reads
    // _currentCooldown for its next wait.
    _currentCooldown = secondsCooldownAfterRewardReceived;
    // Completing a running timer runs only its second end step; one that has ended is left alone.
    currentButtonTween.Kill(true);
    co_await RewardFlyIn::PlayAsync(CurrencyType::Money, amount);
}

}  // namespace game
