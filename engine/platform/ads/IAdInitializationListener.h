#pragma once
// What the ad service calls when its initialisation ends (on a later frame, on the main loop).
#include "engine/platform/ads/AdTypes.h"

#include <string>

namespace engine {

class IAdInitializationListener {
public:
    virtual ~IAdInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdInitializationError error, const std::string& message) = 0;
};

}  // namespace engine
