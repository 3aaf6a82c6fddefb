#pragma once
// Marks a shop tile as a hat's: a grid whose template carries it lists the hats; the tile's worn mark follows
// the player's worn hat.
#include "game/Customization/CustomizationKindItemView.h"

namespace game {

class CustomizationHatItemView final : public CustomizationKindItemView {
protected:
    WornId& WornIdOf(NibboltCustomizationViewModel& worn) const override { return worn.EquippedHat; }
};

}  // namespace game
