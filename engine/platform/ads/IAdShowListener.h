#pragma once
// What the ad service calls while an ad unit is shown (on later frames, on the main loop): either one show
// failure, or the start, any clicks, then one completion.
#include "engine/platform/ads/AdTypes.h"

#include <string>

namespace engine {

class IAdShowListener {
public:
    virtual ~IAdShowListener() = default;
    virtual void OnAdShowFailure(const std::string& adUnitId, AdShowError error, const std::string& message) = 0;
    virtual void OnAdShowStart(const std::string& adUnitId) = 0;
    virtual void OnAdShowClick(const std::string& adUnitId) = 0;
    virtual void OnAdShowComplete(const std::string& adUnitId, AdShowCompletionState state) = 0;
};

}  // namespace engine
