#pragma once
// What the ad service calls when loading an ad unit ends (on a later frame, on the main loop).
#include "engine/platform/ads/AdTypes.h"

#include <string>

namespace engine {

class IAdLoadListener {
public:
    virtual ~IAdLoadListener() = default;
    virtual void OnAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdFailedToLoad(const std::string& adUnitId, AdLoadError error, const std::string& message) = 0;
};

}  // namespace engine
