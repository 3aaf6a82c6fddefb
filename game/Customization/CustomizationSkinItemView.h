#pragma once
// Marks a shop tile as a skin's: a grid whose template carries it lists the skins; the tile's worn mark follows
// the player's worn skin.
#include "game/Customization/CustomizationKindItemView.h"

namespace game {

class CustomizationSkinItemView final : public CustomizationKindItemView {
protected:
    WornId& WornIdOf(NibboltCustomizationViewModel& worn) const override { return worn.EquippedSkin; }
};

}  // namespace game
