#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct PlayerData {
    int32_t CurrentMoney = 0;
    int32_t CurrentGems = 0;
    int32_t CurrentAdTickets = 0;
    // 0 to 3.
    int32_t CurrentTier = 0;
    bool IsNotificationActive = false;
    // Ids of the worn items; none when nothing is worn (an empty id is kept as such).
    std::optional<std::string> EquippedHat;
    std::optional<std::string> EquippedSkin;
};

}  // namespace game
