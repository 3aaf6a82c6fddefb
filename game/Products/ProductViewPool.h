#pragma once
// The market scene's one pool of product units; its template is set in the scene.
#include "game/Products/ProductView.h"
#include "game/Utils/SingletonComponentPool.h"

namespace game {

class ProductViewPool final : public SingletonComponentPool<ProductView> {
public:
    // The scene's pool; a scene without one is an error of the scene.
    static SingletonComponentPool<ProductView>& Pool();
};

}  // namespace game
