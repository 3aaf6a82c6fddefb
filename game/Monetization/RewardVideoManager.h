#pragma once
// Whether a rewarded video is on screen (buff countdowns pause meanwhile). The run's rewarded-video manager
// registers how it answers; without one no video is playing.
#include <functional>

namespace game {

class RewardVideoManager {
public:
    using PlayingQuery = std::function<bool()>;

    static bool IsPlaying();

    // Null unregisters.
    static void SetPlayingQuery(PlayingQuery query);

private:
    static PlayingQuery& Query();
};

}  // namespace game
