/*
 * Compares the skin's id with the player's equipped one; with no skin equipped the comparison is
 * false.
 */
#include "game/GameState/CustomizationSkinItemViewModel.h"

#include "game/GameState/GameStateViewModel.h"

namespace game {

bool CustomizationSkinItemViewModel::IsEquipped() const {
    const auto& equipped = GameStateViewModel::GameStatePlayerViewModel().CustomizationViewModel().EquippedSkin.Value();
    return equipped == Id();
}

}  // namespace game
