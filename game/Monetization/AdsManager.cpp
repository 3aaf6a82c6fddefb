#include "game/Monetization/AdsManager.h"

#include "engine/tasks/TaskCompletionSource.h"

#include <utility>

namespace game {

AdsManager::RewardedAdRequest& AdsManager::Request() {
    static RewardedAdRequest request;
    return request;
}

engine::Task<bool> AdsManager::ShowAdAsync() {
    if (const auto& request = Request()) return request();
    engine::TaskCompletionSource<bool> noAd;
    noAd.SetResult(false);
    return noAd.GetTask();
}

void AdsManager::SetRewardedAdRequest(RewardedAdRequest request) { Request() = std::move(request); }

}  // namespace game
