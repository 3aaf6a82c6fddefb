#pragma once
// Loads and shows the rewarded video, one for the whole run: the first copy in a market scene persists across
// scene loads and later copies destroy themselves. One request at a time; every request completes exactly once.
// The playing flag pauses the buff countdowns while a video is on screen. The static IsPlaying is what every
// caller reads; tests may register a scripted answer in its place.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Singleton.h"
#include "engine/platform/ads/IAdLoadListener.h"
#include "engine/platform/ads/IAdShowListener.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

class RewardVideoManager final : public engine::Component,
                                 public engine::IAdLoadListener,
                                 public engine::IAdShowListener,
                                 public engine::Singleton<RewardVideoManager, engine::SingletonPolicy::FirstLiveWins> {
public:
    using PlayingQuery = std::function<bool()>;

    // Whether a rewarded video is on screen: the scripted answer when one is registered, otherwise the run's
    // manager's flag (false without one).
    static bool IsPlaying();
    // Null unregisters.
    static void SetPlayingQuery(PlayingQuery query);

    std::string _androidAdUnitId = "Rewarded_Android";
    // Kept for the scene data: every platform uses the Android unit.
    std::string _iOSAdUnitId = "Rewarded_iOS";

    void VisitFields(engine::FieldVisitor& v) override;

    bool RewardedVideoLoaded() const { return _rewardedVideoLoaded; }
    bool Playing() const { return _isPlaying; }
    const std::string& AdUnitId() const { return _adUnitId; }

    void LoadAd();
    // True when the video was watched to the end. While a video plays a new request answers false at once and
    // leaves the playing one alone.
    engine::Task<bool> ShowAdAsync();

    void OnAdLoaded(const std::string& adUnitId) override;
    void OnAdFailedToLoad(const std::string& adUnitId, engine::AdLoadError error, const std::string& message) override;
    void OnAdShowFailure(const std::string& adUnitId, engine::AdShowError error, const std::string& message) override;
    void OnAdShowStart(const std::string&) override {}
    void OnAdShowClick(const std::string&) override {}
    void OnAdShowComplete(const std::string& adUnitId, engine::AdShowCompletionState state) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static PlayingQuery& Query();
    // Ends the request in progress, if any; a second answer to it does nothing.
    void AnswerRequest(bool watched);

    std::string _adUnitId;
    bool _rewardedVideoLoaded = false;
    bool _isPlaying = false;
    std::optional<engine::TaskCompletionSource<bool>> _videoShown;
};

}  // namespace game
