#include "game/Monetization/InterstitialView.h"

#include "game/Configuration/CurrencyType.h"
#include "game/Monetization/AdsManager.h"
#include "game/Player/GameStateViewModel.h"
#include "game/UI/CurrenciesParticleController.h"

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

void InterstitialView::PlayInterstitialRoutineAsync() {
    RunRoutine({secondsCooldownDefault, moneyAmount, beautyPanelDuration}, engine::Handle<InterstitialView>(this))
        .Forget();
}

engine::Task<void> InterstitialView::RunRoutine(Settings settings, engine::Handle<InterstitialView> view) {
    co_await engine::WaitUntil([view] { return !view || !GameStateViewModel::FTUEInProgress(); });
    while (view) {
        co_await engine::Delay(settings.cooldownSeconds);
        if (!view || !GameStateViewModel::ShouldShowForcedAds()) co_return;

        view->interstitialFrameBeautifier->SetActive(true);
        view->txtMoneyAmount->text = fmt::format("Reward +{0}", settings.moneyAmount);
        co_await view->CountDown(settings.panelSeconds);
        if (!view) co_return;

        // Whether an interstitial was loaded does not matter here, and the ad is not waited for.
        AdsManager::ShowInterstitial();
        view->interstitialFrameBeautifier->SetActive(false);
        co_await CurrenciesParticleController::PlayAnimationAsync(CurrencyType::Money, settings.moneyAmount);
        if (!view) co_return;
        GameStateViewModel::GameStatePlayerViewModel().AddCurrentMoney(settings.moneyAmount);
    }
}

engine::Task<void> InterstitialView::CountDown(int32_t seconds) {
    auto show = [this](int32_t secondsLeft) { txtAdInSecs->text = fmt::format("Ad in {0} secs", secondsLeft); };
    show(seconds);
    // Bound to this view: destroying it ends the count silently and wakes the routine, which then stops.
    return engine::Tweens::Int(this, seconds, 0, static_cast<float>(seconds), show)
        .SetEase(engine::Ease::Linear)
        .AsTask();
}

}  // namespace game
