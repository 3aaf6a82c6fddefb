#pragma once
// The fly-in of rewards already credited, as the state asks for it. The state sits below the screens that play
// it, so the screens register the player here when the program starts; without one the fly-in completes at once.
#include "game/Configuration/CurrencyType.h"

#include "engine/tasks/Task.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

class RewardFlyIn final {
public:
    struct Reward {
        CurrencyType currencyType;
        int32_t amount;
    };
    using Player = std::function<engine::Task<void>(std::vector<Reward> rewards)>;

    // The fly-ins of rewards credited together, one after the other.
    static engine::Task<void> PlayAsync(std::vector<Reward> rewards);
    static engine::Task<void> PlayAsync(CurrencyType currencyType, int32_t amount);
    // Null unregisters.
    static void SetPlayer(Player player);

private:
    static Player& Registered();
};

}  // namespace game
