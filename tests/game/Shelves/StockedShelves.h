#pragma once
// Fills every bought shelf of the running scene from the product pool, for tests whose shoppers must find what
// their lists ask for while nobody stocks the shelves.
#include "game/Products/ProductView.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shelves/Shelf.h"

#include "harness/Harness.h"

namespace game {

inline void StockEveryShelf(harness::Harness& h) {
    for (Shelf* shelf : h.Engine().FindObjectsOfType<Shelf>())
        while (shelf->IsUnlocked() && !shelf->IsFull()) {
            ProductView* unit = ProductViewPool::Pool().GetResource();
            unit->SetProductData(shelf->ProductData);
            shelf->AddProduct(unit);
        }
}

}  // namespace game
