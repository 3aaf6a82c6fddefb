/*
 * Turns the ad service's listener calls into one awaited answer per show. ShowAdAsync opens a
 * completion source, and a close, a show failure or the manager's destruction settles it through
 * AnswerShow; a close also asks for the next ad.
 */
#include "game/Monetization/InterstitialAdsManager.h"

#include "game/Monetization/KeepForTheRun.h"
#include "game/GameState/GameStateViewModel.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/ads/AdService.h"

#include <utility>

namespace game {

ENGINE_REGISTER_COMPONENT(InterstitialAdsManager);

void InterstitialAdsManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("_androidAdUnitId", _androidAdUnitId);
    v.Field("_iOsAdUnitId", _iOsAdUnitId);
    v.Field("attempts", attempts);
}

void InterstitialAdsManager::Awake() {
    const bool onIPhone = engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer;
    _adUnitId = onIPhone ? _iOsAdUnitId : _androidAdUnitId;
    KeepForTheRun(*this, RegisterInstance(this));
}

void InterstitialAdsManager::OnDestroy() { AnswerShow(false); }

void InterstitialAdsManager::LoadAd() {
    if (!GameStateViewModel::ShouldShowForcedAds()) return;
    engine::Log::Info("Loading Ad: {0}", _adUnitId);
    engine::Engine::Current().System<engine::AdService>().Load(_adUnitId, this);
}

engine::Task<bool> InterstitialAdsManager::ShowAdAsync() {
    if (!GameStateViewModel::ShouldShowForcedAds() || IsShowing()) return engine::CompletedTask(false);
    engine::Log::Info("Showing Ad: {0}", _adUnitId);
    // The source and its task must exist before Show: an answer given inside that call would
    // otherwise find nothing to complete.
    _shown.emplace();
    engine::Task<bool> closed = _shown->GetTask();
    engine::Engine::Current().System<engine::AdService>().Show(_adUnitId, this);
    return closed;
}

void InterstitialAdsManager::AnswerShow(bool closed) {
    // Emptied before the result is set, so a caller that resumes inside SetResult already finds
    // IsShowing() false and may ask for another ad.
    if (_shown) std::exchange(_shown, std::nullopt)->SetResult(closed);
}

void InterstitialAdsManager::OnAdLoaded(const std::string&) { _interstitialLoaded = true; }

void InterstitialAdsManager::OnAdFailedToLoad(const std::string& adUnitId, engine::AdLoadError error,
                                              const std::string& message) {
    engine::Log::Info("Error loading Ad Unit: {0} - {1} - {2}", adUnitId, engine::Name(error), message);
    // Nothing here refills the count. With 5 attempts, the sixth failed load is not retried,
    // though a later close still asks for a load.
    if (attempts <= 0) return;
    // Counted before the retry: however the answer comes, the retries end.
    attempts -= 1;
    LoadAd();
}

// The loaded flag stays: the next request tries to show again.
void InterstitialAdsManager::OnAdShowFailure(const std::string& adUnitId, engine::AdShowError error,
                                             const std::string& message) {
    engine::Log::Info("Error showing Ad Unit {0}: {1} - {2}", adUnitId, engine::Name(error), message);
    AnswerShow(false);
}

void InterstitialAdsManager::OnAdShowComplete(const std::string&, engine::AdShowCompletionState) {
    // Cleared before the answer and the reload, so a resumed caller does not see the used ad as
    // loaded and a quick OnAdLoaded is not overwritten.
    _interstitialLoaded = false;
    AnswerShow(true);
    LoadAd();
}

}  // namespace game
