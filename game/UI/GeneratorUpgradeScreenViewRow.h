#pragma once
// A generator's row: the scene generator of the view model's identity gives the icon; its one target is the
// product it makes.
#include "game/Generators/Generator.h"
#include "game/GameState/MarketStateGeneratorViewModel.h"
#include "game/UI/UpgradeScreenViewRow.h"

#include "engine/core/Handle.h"

#include <memory>

namespace game {

class GeneratorUpgradeScreenViewRow final : public UpgradeScreenViewRow {
public:
    // False, with a warning naming the identity, when the scene has no generator of it.
    bool Initialize(const std::shared_ptr<MarketStateGeneratorViewModel>& viewModel);

protected:
    void OnRefreshView() override {}

private:
    engine::Handle<Generator> _generator;
};

}  // namespace game
