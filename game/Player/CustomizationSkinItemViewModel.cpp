/*
 * Compares ids on each call, so a newly equipped skin counts at once without updating the item
 * itself.
 */
#include "game/Player/CustomizationSkinItemViewModel.h"

#include "game/Player/GameStateViewModel.h"

namespace game {

bool CustomizationSkinItemViewModel::IsEquipped() const {
    const auto& equipped = GameStateViewModel::GameStatePlayerViewModel().CustomizationViewModel().EquippedSkin.Value();
    return equipped == Id();
}

}  // namespace game
