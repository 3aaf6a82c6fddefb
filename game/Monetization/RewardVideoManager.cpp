/*
 * Plays rewarded videos one at a time and tells the requester whether the video was watched to the
 * end. ShowAdAsync raises the playing flag and opens a completion source; the service's show
 * answers lower the flag and settle the source through AnswerRequest, and a finished show loads
 * the next video. IsPlaying gives that flag to the game state, unless a registered query answers
 * instead.
 */
#include "game/Monetization/RewardVideoManager.h"

#include "game/GameState/RewardedAds.h"
#include "game/Monetization/KeepForTheRun.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/ads/AdService.h"

#include <utility>

namespace game {

ENGINE_REGISTER_COMPONENT(RewardVideoManager);

// The state reads the playing flag through its own hook; answered from the start of the program on.
[[maybe_unused]] static const bool kAnswersTheState = (RewardedAds::SetPlayingQuery(&RewardVideoManager::IsPlaying), true);

// A local static is built on first use, so it exists even if the playing flag is asked for during
// program start-up.
RewardVideoManager::PlayingQuery& RewardVideoManager::Query() {
    static PlayingQuery query;
    return query;
}

bool RewardVideoManager::IsPlaying() {
    // An empty query falls through to the live manager; without one, nothing is playing.
    if (const auto& query = Query()) return query();
    const RewardVideoManager* manager = Instance();
    return manager && manager->_isPlaying;
}

void RewardVideoManager::SetPlayingQuery(PlayingQuery query) { Query() = std::move(query); }

void RewardVideoManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("_androidAdUnitId", _androidAdUnitId);
    v.Field("_iOSAdUnitId", _iOSAdUnitId);
}

void RewardVideoManager::Awake() {
    _adUnitId = _androidAdUnitId;
    KeepForTheRun(*this, RegisterInstance(this));
}

// A request still open gets false, so its caller does not wait forever on a video whose manager is
// gone.
void RewardVideoManager::OnDestroy() { AnswerRequest(false); }

void RewardVideoManager::LoadAd() {
    engine::Log::Info("Loading Ad: {0}", _adUnitId);
    engine::Engine::Current().System<engine::AdService>().Load(_adUnitId, this);
}

engine::Task<bool> RewardVideoManager::ShowAdAsync() {
    if (_isPlaying) return engine::CompletedTask(false);
    // Whether a video is loaded is not asked first: the service answers a show failure then.
    _videoShown.emplace();
    engine::Task<bool> shown = _videoShown->GetTask();
    // Raised before Show, so that a failure reported inside that call can lower it again and is
    // not overwritten.
    _isPlaying = true;
    engine::Engine::Current().System<engine::AdService>().Show(_adUnitId, this);
    return shown;
}

void RewardVideoManager::AnswerRequest(bool watched) {
    if (_videoShown) std::exchange(_videoShown, std::nullopt)->SetResult(watched);
}

void RewardVideoManager::OnAdLoaded(const std::string& adUnitId) {
    engine::Log::Info("Ad Loaded: {0}", adUnitId);
    if (adUnitId == _adUnitId) _rewardedVideoLoaded = true;
}

void RewardVideoManager::OnAdFailedToLoad(const std::string& adUnitId, engine::AdLoadError error,
                                          const std::string& message) {
    // Not retried: the next load comes after the next shown video.
    engine::Log::Info("Error loading Ad Unit {0}: {1} - {2}", adUnitId, engine::Name(error), message);
}

void RewardVideoManager::OnAdShowFailure(const std::string& adUnitId, engine::AdShowError error,
                                         const std::string& message) {
    engine::Log::Info("Error showing Ad Unit {0}: {1} - {2}", adUnitId, engine::Name(error), message);
    _isPlaying = false;
    AnswerRequest(false);
}

void RewardVideoManager::OnAdShowComplete(const std::string& adUnitId, engine::AdShowCompletionState state) {
    if (adUnitId == _adUnitId) {
        _isPlaying = false;
        // A video that ends in another state answers false: only Completed earns the reward.
        AnswerRequest(state == engine::AdShowCompletionState::Completed);
    }
    // Cleared before the load, so that the load's answer can set it again.
    _rewardedVideoLoaded = false;
    LoadAd();
}

}  // namespace game
