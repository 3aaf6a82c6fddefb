/*
 * Picks the ad service's game identifier, reading the process environment afresh on each call.
 */
#include "engine/platform/ads/AdSettings.h"

#include <cstdlib>

namespace engine {

std::string AdSettings::GameId() {
    const char* fromEnvironment = std::getenv(kGameIdVariable);
    return fromEnvironment && *fromEnvironment ? fromEnvironment : kDefaultGameId;
}

}  // namespace engine
