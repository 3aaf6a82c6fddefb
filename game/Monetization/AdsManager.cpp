/*
 * Answers ad requests and starts the ad service. At program start ShowAdAsync is registered as the
 * state's rewarded-ad handler. Awake leads to initialization, and the service reports back through
 * the two callbacks; success loads the interstitial, banner and rewarded ads, though not before
 * the FTUE has finished. The managers for each kind of ad are looked up on every call, and a
 * missing one means no ad rather than an error.
 */
#include "game/Monetization/AdsManager.h"

#include "game/Monetization/BannerAdManager.h"
#include "game/Monetization/InterstitialAdsManager.h"
#include "game/Monetization/KeepForTheRun.h"
#include "game/Monetization/RewardVideoManager.h"
#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/RewardedAds.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/ads/AdService.h"
#include "engine/platform/ads/AdSettings.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <utility>

namespace game {

ENGINE_REGISTER_COMPONENT(AdsManager);

// The state asks for rewarded ads through its own hook; answered from the start of the program on.
[[maybe_unused]] static const bool kAnswersTheState = (RewardedAds::SetRequest(&AdsManager::ShowAdAsync), true);


AdsManager::RewardedAdRequest& AdsManager::Request() {
    static RewardedAdRequest request;
    return request;
}

void AdsManager::SetRewardedAdRequest(RewardedAdRequest request) { Request() = std::move(request); }

// The sources are tried in order: a registered request replaces everything else and works even
// without an instance; then an ad ticket; then a real video. With two tickets left, the call
// leaves one and grants the reward at once, with no video.
engine::Task<bool> AdsManager::ShowAdAsync() {
    if (const auto& request = Request()) return request();
    if (!Instance()) return engine::CompletedTask(false);
    GameStatePlayerViewModel& player = GameStateViewModel::GameStatePlayerViewModel();
    if (player.CurrentAdTickets().Value() > 0) {
        player.SubstractCurrentAdTickets(1);
        return engine::CompletedTask(true);
    }
    RewardVideoManager* videos = RewardVideoManager::Instance();
    return videos ? videos->ShowAdAsync() : engine::CompletedTask(false);
}

// Covers videos only: ShowAdAsync can still grant a reward from a ticket when this is false.
bool AdsManager::IsRewardedVideoAvailable() {
    const RewardVideoManager* videos = RewardVideoManager::Instance();
    return videos && videos->RewardedVideoLoaded();
}

bool AdsManager::IsShowingAd() {
    const InterstitialAdsManager* interstitials = InterstitialAdsManager::Instance();
    return RewardVideoManager::IsPlaying() || (interstitials && interstitials->IsShowing());
}

engine::Task<bool> AdsManager::ShowInterstitialAsync() {
    InterstitialAdsManager* interstitials = InterstitialAdsManager::Instance();
    if (!interstitials) return engine::CompletedTask(false);
    if (!interstitials->InterstitialLoaded()) {
        // Starts a load for a later call; this one answers false without waiting for it.
        interstitials->LoadAd();
        return engine::CompletedTask(false);
    }
    // The service would refuse a second full-screen ad.
    if (IsShowingAd()) return engine::CompletedTask(false);
    return interstitials->ShowAdAsync();
}

void AdsManager::VisitFields(engine::FieldVisitor& v) { v.Field("_testMode", _testMode); }

void AdsManager::Awake() {
    // When this check fails, Awake ends before the ad service is touched.
    if (!KeepForTheRun(*this, RegisterInstance(this))) return;
    InitializeAds();
}

// The subscribed lambda captures this, so it must be released before the object goes away.
void AdsManager::OnDestroy() { _ftueFinished.Reset(); }

void AdsManager::InitializeAds() {
    _gameId = engine::AdSettings::GameId();
    engine::AdService& service = engine::Engine::Current().System<engine::AdService>();
    // Without support no ad is ever loaded in this run.
    if (!service.IsInitialized() && service.IsSupported()) service.Initialize(_gameId, _testMode, this);
}

void AdsManager::OnInitializationComplete() {
    engine::Log::Info("Ads initialization complete.");
    if (GameStateViewModel::FTUEInProgress()) {
        // The subscription is kept in a member so that OnDestroy can end it if the FTUE never
        // finishes in this object's lifetime.
        _ftueFinished = GameStateViewModel::FTUEFinished().Subscribe([this] { LoadAds(); });
        return;
    }
    LoadAds();
}

void AdsManager::OnInitializationFailed(engine::AdInitializationError error, const std::string& message) {
    engine::Log::Error("Ads initialization failed: {0} - {1}", engine::Name(error), message);
}

void AdsManager::LoadAds() {
    if (auto* interstitials = InterstitialAdsManager::Instance()) interstitials->LoadAd();
    if (auto* banner = BannerAdManager::Instance()) banner->LoadBanner();
    if (auto* videos = RewardVideoManager::Instance()) videos->LoadAd();
}

}  // namespace game
