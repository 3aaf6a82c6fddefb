#pragma once
// What the state asks of the rewarded ads. The ads sit further up, so their managers register the answers here
// when the program starts; without them no video plays and no reward is granted.
#include "engine/tasks/Task.h"

#include <functional>

namespace game {

class RewardedAds final {
public:
    using PlayingQuery = std::function<bool()>;
    using Request = std::function<engine::Task<bool>()>;

    // Whether a rewarded video is on screen (the buff countdowns pause while it is).
    static bool IsVideoPlaying();
    // One rewarded-ad request: true when the reward is granted.
    static engine::Task<bool> ShowAsync();

    // Null unregisters.
    static void SetPlayingQuery(PlayingQuery query);
    static void SetRequest(Request request);

private:
    static PlayingQuery& Playing();
    static Request& Requested();
};

}  // namespace game
