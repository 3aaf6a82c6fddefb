/*
 * Plays reward fly-ins through one callback shared by the whole program. It is looked up on each
 * request, so replacing the player affects later requests only.
 */
#include "game/GameState/RewardFlyIn.h"

#include "engine/tasks/TaskCompletionSource.h"

#include <utility>

namespace game {

// Built on first use, so other files' static initializers can register early.
RewardFlyIn::Player& RewardFlyIn::Registered() {
    static Player player;
    return player;
}

engine::Task<void> RewardFlyIn::PlayAsync(std::vector<Reward> rewards) {
    if (const Player& player = Registered()) return player(std::move(rewards));
    return engine::CompletedTask();
}

engine::Task<void> RewardFlyIn::PlayAsync(CurrencyType currencyType, int32_t amount) {
    return PlayAsync({{currencyType, amount}});
}

void RewardFlyIn::SetPlayer(Player player) { Registered() = std::move(player); }

}  // namespace game
