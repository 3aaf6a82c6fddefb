#pragma once
// An assistant's row: the scene assistant of the view model's identity gives the icon; a chef shows the
// generators whose trays take what it carries, a servant the products it stocks.
#include "game/Assistants/Assistant.h"
#include "game/GameState/MarketStateAssistantViewModel.h"
#include "game/UI/UpgradeScreenViewRow.h"

#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace game {

class AssistantUpgradeScreenViewRow final : public UpgradeScreenViewRow {
public:
    // False, with a warning naming the identity, when the scene has no assistant of it.
    bool Initialize(const std::shared_ptr<MarketStateAssistantViewModel>& viewModel);

protected:
    void OnRefreshView() override {}

private:
    std::vector<std::shared_ptr<const engine::Sprite>> TargetIcons() const;

    engine::Handle<Assistant> _assistant;
};

}  // namespace game
