#include "game/UI/PlayerUpgradeScreenViewRow.h"

#include "game/Player/PlayerController.h"
#include "game/Utils/Exceptions.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerUpgradeScreenViewRow);

void PlayerUpgradeScreenViewRow::Initialize(GameStatePlayerViewModel& viewModel) {
    PlayerController* player = PlayerController::Instance();
    if (!player) throw InvalidOperationError("No player character in the scene for the upgrade row of the player");
    // The player's view model lives for the whole run: the row does not share its ownership.
    UpgradeScreenViewRow::Initialize(std::shared_ptr<IUpgradeableViewModel>(std::shared_ptr<void>(), &viewModel),
                                     player->Icon, {});
}

}  // namespace game
