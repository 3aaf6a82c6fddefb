/*
 * Relays the state's ad questions to two independent callbacks. Both live in function-local
 * statics built on first use, so a static initializer such as the one in AdsManager.cpp can
 * register before this file's own statics run.
 */
#include "game/GameState/RewardedAds.h"

#include "engine/tasks/TaskCompletionSource.h"

#include <utility>

namespace game {

RewardedAds::PlayingQuery& RewardedAds::Playing() {
    static PlayingQuery query;
    return query;
}

RewardedAds::Request& RewardedAds::Requested() {
    static Request request;
    return request;
}

bool RewardedAds::IsVideoPlaying() {
    const PlayingQuery& query = Playing();
    return query && query();
}

// A caller can't tell false for want of a handler from a refused ad.
engine::Task<bool> RewardedAds::ShowAsync() {
    if (const Request& request = Requested()) return request();
    return engine::CompletedTask(false);
}

void RewardedAds::SetPlayingQuery(PlayingQuery query) { Playing() = std::move(query); }

void RewardedAds::SetRequest(Request request) { Requested() = std::move(request); }

}  // namespace game
