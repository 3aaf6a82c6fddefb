#pragma once
// A bin on the floor: the mascot, servants and chefs throw unwanted products into it, where they glide in and
// go back to the product pool. Always open.
#include "game/Interfaces/IInteractableByChef.h"
#include "game/Interfaces/IInteractableByServant.h"

#include "engine/core/Component.h"

namespace game {

class ProductView;

class BinView final : public engine::Component, public IInteractableByChef, public IInteractableByServant {
public:
    bool CanInteract() const override { return true; }
    // The unit, already taken from its holder, glides into the bin and returns to the pool when it is in.
    void TakeProduct(ProductView* product);
};

}  // namespace game
