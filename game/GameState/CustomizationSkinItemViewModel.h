#pragma once
#include "game/GameState/CustomizationItemViewModel.h"
#include "game/Configuration/NibboltSkin.h"

#include <memory>

namespace game {

// A skin of the catalogue; worn when its id is the player's equipped skin.
class CustomizationSkinItemViewModel final : public CustomizationItemViewModel {
public:
    CustomizationSkinItemViewModel(std::shared_ptr<CustomizationItemData> model, std::shared_ptr<const NibboltSkin> skin)
        : CustomizationItemViewModel(std::move(model), skin), _skin(std::move(skin)) {}

    const NibboltSkin& Skin() const { return *_skin; }
    bool IsEquipped() const override;

private:
    std::shared_ptr<const NibboltSkin> _skin;
};

}  // namespace game
