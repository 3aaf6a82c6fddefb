#pragma once
// The one entry to rewarded ads. The run's ads manager registers how it answers a request; until one does (or
// in a run without ads) no ad can be shown and every request answers no at once. Tests register scripted ones.
#include "engine/tasks/Task.h"

#include <functional>

namespace game {

class AdsManager {
public:
    using RewardedAdRequest = std::function<engine::Task<bool>()>;

    // One rewarded-ad request: true when the reward is granted (a ticket spent or a video watched to the end).
    static engine::Task<bool> ShowAdAsync();

    // Null unregisters.
    static void SetRewardedAdRequest(RewardedAdRequest request);

private:
    static RewardedAdRequest& Request();
};

}  // namespace game
