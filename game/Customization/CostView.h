#pragma once
// Base of a shop tile's price widgets.
#include "game/GameState/CustomizationItemViewModel.h"

#include "engine/core/Component.h"

#include <memory>

namespace game {

class CostView : public engine::Component {
public:
    // Fills the widget for the item's price.
    virtual void Initialize(std::shared_ptr<CustomizationItemViewModel> viewModel) = 0;
};

}  // namespace game
