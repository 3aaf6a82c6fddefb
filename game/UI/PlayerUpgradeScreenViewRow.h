#pragma once
// The mascot's row: the player character's icon, nothing it works on.
#include "game/GameState/GameStatePlayerViewModel.h"
#include "game/UI/UpgradeScreenViewRow.h"

namespace game {

class PlayerUpgradeScreenViewRow final : public UpgradeScreenViewRow {
public:
    // False, with a warning, when the scene has no player character.
    bool Initialize(GameStatePlayerViewModel& viewModel);

protected:
    void OnRefreshView() override {}
};

}  // namespace game
