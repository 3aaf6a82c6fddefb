/*
 * Compares ids on each call, so no worn flag has to be kept in step with the player's choice.
 */
#include "game/Player/CustomizationHatItemViewModel.h"

#include "game/Player/GameStateViewModel.h"

namespace game {

bool CustomizationHatItemViewModel::IsEquipped() const {
    const auto& equipped = GameStateViewModel::GameStatePlayerViewModel().CustomizationViewModel().EquippedHat.Value();
    return equipped == Id();
}

}  // namespace game
