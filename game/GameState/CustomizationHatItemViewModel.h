#pragma once
#include "game/GameState/CustomizationItemViewModel.h"
#include "game/Configuration/HatData.h"

#include <memory>

namespace game {

// A hat of the catalogue; worn when its id is the player's equipped hat.
class CustomizationHatItemViewModel final : public CustomizationItemViewModel {
public:
    CustomizationHatItemViewModel(std::shared_ptr<CustomizationItemData> model, std::shared_ptr<const HatData> hat)
        : CustomizationItemViewModel(std::move(model), hat), _hat(std::move(hat)) {}

    const HatData& Hat() const { return *_hat; }
    bool IsEquipped() const override;

private:
    std::shared_ptr<const HatData> _hat;
};

}  // namespace game
