#include "game/Monetization/InterstitialView.h"

#include "game/Configuration/CurrencyType.h"
#include "game/Monetization/AdsManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/RewardFlyIn.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

namespace game {

ENGINE_REGISTER_COMPONENT(InterstitialView);

void InterstitialView::VisitFields(engine::FieldVisitor& v) {
    v.Field("secondsCooldownDefault", secondsCooldownDefault);
    v.Field("interstitialFrameBeautifier", interstitialFrameBeautifier);
    v.Field("txtAdInSecs", txtAdInSecs);
    v.Field("txtMoneyAmount", txtMoneyAmount);
    v.Field("moneyAmount", moneyAmount);
    v.Field("beautyPanelDuration", beautyPanelDuration);
}

void InterstitialView::Awake() {
    _ftueFinished = GameStateViewModel::FTUEFinished().Subscribe([this] { OnFTUEFinished(); });
}

void InterstitialView::Start() {
    interstitialFrameBeautifier->SetActive(false);
    if (GameStateViewModel::ShouldShowForcedAds()) PlayInterstitialRoutineAsync();
}

void InterstitialView::OnDestroy() { _ftueFinished.Reset(); }

void InterstitialView::OnFTUEFinished() { PlayInterstitialRoutineAsync(); }

void InterstitialView::PlayInterstitialRoutineAsync() { RunRoutine().Forget(); }

engine::Task<void> InterstitialView::RunRoutine() {
    // Read once: the scene's settings as the routine starts.
    const Settings settings{secondsCooldownDefault, moneyAmount, beautyPanelDuration};
    co_await engine::WaitUntil([] { return !GameStateViewModel::FTUEInProgress(); });
    while (true) {
        // The minute counts from the close of the last ad, whichever it was: game time runs on under an ad.
        co_await engine::WaitUntil([] { return !AdsManager::IsShowingAd(); });
        co_await engine::Delay(settings.cooldownSeconds);
        if (!GameStateViewModel::ShouldShowForcedAds()) co_return;
        // An ad that started during the minute (a rewarded video) holds the next: it counts from that ad's close.
        if (AdsManager::IsShowingAd()) continue;

        interstitialFrameBeautifier->SetActive(true);
        txtMoneyAmount->text = fmt::format("Reward +{0}", settings.moneyAmount);
        co_await CountDown(settings.panelSeconds);

        engine::Task<bool> paid = PayWhenShown(settings.moneyAmount);
        interstitialFrameBeautifier->SetActive(false);
        const bool shown = co_await paid;
        // The fly-in only shows money already credited.
        if (shown) co_await RewardFlyIn::PlayAsync(CurrencyType::Money, settings.moneyAmount);
    }
}

engine::Task<bool> InterstitialView::PayWhenShown(int32_t amount) {
    const bool shown = co_await AdsManager::ShowInterstitialAsync();
    if (shown) GameStateViewModel::GameStatePlayerViewModel().AddCurrentMoney(amount);
    co_return shown;
}

engine::Task<void> InterstitialView::CountDown(int32_t seconds) {
    auto show = [this](int32_t secondsLeft) { txtAdInSecs->text = fmt::format("Ad in {0} secs", secondsLeft); };
    // Written at once, so the panel does not depend on the tween's first step for its opening
    // text.
    show(seconds);
    // Bound to this view: destroying it ends the count silently.
    return engine::Tweens::Int(this, seconds, 0, static_cast<float>(seconds), show)
        .SetEase(engine::Ease::Linear)
        .AsTask();
}

}  // namespace game
