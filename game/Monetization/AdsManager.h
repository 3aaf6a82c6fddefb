#pragma once
// The game's entry to the ad service, one for the whole run: the first copy in a market scene persists across
// scene loads and later copies destroy themselves. It initialises the service with the build's game id, loads
// the ads once the service is ready (after the main tutorial when it still runs) and answers every rewarded
// request: an ad ticket pays at once, otherwise a rewarded video must be watched to the end.
// The static entries are what every caller uses; tests may register a scripted rewarded request in its place.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Singleton.h"
#include "engine/events/Subscription.h"
#include "engine/platform/ads/IAdInitializationListener.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <string>

namespace game {

class AdsManager final : public engine::Component,
                         public engine::IAdInitializationListener,
                         public engine::Singleton<AdsManager, engine::SingletonPolicy::FirstLiveWins> {
public:
    using RewardedAdRequest = std::function<engine::Task<bool>()>;

    // One rewarded-ad request: true when the reward is granted (a ticket spent or a video watched to the end).
    // A scripted request answers when one is registered; without an ads manager in the run it answers false.
    static engine::Task<bool> ShowAdAsync();
    // Null unregisters.
    static void SetRewardedAdRequest(RewardedAdRequest request);

    static bool IsRewardedVideoAvailable();
    // A rewarded video or an interstitial on screen.
    static bool IsShowingAd();
    // Shows the loaded interstitial: true once it has closed, false when its show fails. Without a loaded one
    // it asks for a load, and while any ad shows it asks for nothing: both answer false at once.
    static engine::Task<bool> ShowInterstitialAsync();

    // Test ads only; the scene may turn it off.
    bool _testMode = true;

    void VisitFields(engine::FieldVisitor& v) override;

    // The interstitial, the banner, then the rewarded video.
    void LoadAds();

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::AdInitializationError error, const std::string& message) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static RewardedAdRequest& Request();
    void InitializeAds();

    std::string _gameId;
    engine::Subscription _ftueFinished;
};

}  // namespace game
