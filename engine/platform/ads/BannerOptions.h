#pragma once
// Callbacks of a banner request, each run on a later frame on the main loop. An empty callback is skipped.
#include <functional>
#include <string>

namespace engine {

struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct BannerShowOptions {
    std::function<void()> clickCallback;
    std::function<void()> hideCallback;
    std::function<void()> showCallback;
};

}  // namespace engine
