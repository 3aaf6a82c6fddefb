/*
 * Hands a thrown product over to its own glide, aimed at the bin's transform; the bin keeps no
 * record.
 */
#include "game/Bin/BinView.h"

#include "game/Products/ProductView.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BinView);

void BinView::TakeProduct(ProductView* product) { product->MoveTo(transform(), true); }

}  // namespace game
