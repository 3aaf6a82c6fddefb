#include "game/UI/PlayerUpgradeScreenViewRow.h"

#include "game/Player/PlayerController.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerUpgradeScreenViewRow);

bool PlayerUpgradeScreenViewRow::Initialize(GameStatePlayerViewModel& viewModel) {
    PlayerController* player = PlayerController::Instance();
    if (!player) {
        engine::Log::Warning(this,
                             "No player character in the scene for the upgrade row of the player; the row is left out");
        return false;
    }
    // The player's view model lives for the whole run: the row does not share its ownership.
    UpgradeScreenViewRow::Initialize(std::shared_ptr<IUpgradeableViewModel>(std::shared_ptr<void>(), &viewModel),
                                     player->Icon, {});
    return true;
}

}  // namespace game
