/*
 * Compares the hat's id with the player's equipped one; with no hat equipped the comparison is
 * false.
 */
#include "game/GameState/CustomizationHatItemViewModel.h"

#include "game/GameState/GameStateViewModel.h"

namespace game {

bool CustomizationHatItemViewModel::IsEquipped() const {
    const auto& equipped = GameStateViewModel::GameStatePlayerViewModel().CustomizationViewModel().EquippedHat.Value();
    return equipped == Id();
}

}  // namespace game
