#include "game/Monetization/RewardVideoManager.h"

#include <utility>

namespace game {

RewardVideoManager::PlayingQuery& RewardVideoManager::Query() {
    static PlayingQuery query;
    return query;
}

bool RewardVideoManager::IsPlaying() {
    const auto& query = Query();
    return query && query();
}

void RewardVideoManager::SetPlayingQuery(PlayingQuery query) { Query() = std::move(query); }

}  // namespace game
