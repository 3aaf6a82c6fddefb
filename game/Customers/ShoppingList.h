#pragma once
// What one customer buys on one trip: products with their amounts, worked through in this order.
#include "game/Products/ProductData.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace game {

using ShoppingList = std::vector<std::pair<std::shared_ptr<const ProductData>, int32_t>>;

}  // namespace game
