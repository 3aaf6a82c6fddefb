#pragma once
// The ad service's settings that belong to the build rather than to a scene.
#include <string>

namespace engine {

class AdSettings {
public:
    // The environment variable that overrides the game identifier, and the build's own identifier.
    static constexpr const char* kGameIdVariable = "NIBBOLT_AD_GAME_ID";
    static constexpr const char* kDefaultGameId = "nibbolt-market-test";

    // NIBBOLT_AD_GAME_ID when it is set and not empty, else the default.
    static std::string GameId();
};

}  // namespace engine
