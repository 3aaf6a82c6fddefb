#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct CustomizationItemData {
    // Equal to the item's key in the dictionary.
    std::optional<std::string> Id;
    bool IsOwned = false;
    // Rewarded videos watched so far towards an item priced in ads.
    int32_t CurrentProgress = 0;
};

}  // namespace game
