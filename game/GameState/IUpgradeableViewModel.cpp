/*
 * Compares the player's money with the next tier's price, asking IsMaxTier() first because no
 * price is defined at the maximum.
 */
#include "game/GameState/IUpgradeableViewModel.h"

#include "game/GameState/GameStateViewModel.h"

namespace game {

bool IUpgradeableViewModel::HaveEnoughMoneyToUpgrade() {
    if (IsMaxTier()) return false;
    return GameStateViewModel::GameStatePlayerViewModel().CurrentMoney().Value() >= CostToUpgrade();
}

bool IUpgradeableViewModel::IsMaxTier() { return CurrentTier().Value() == MaxTier(); }

}  // namespace game
