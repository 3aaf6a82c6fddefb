/*
 * Gives callers the scene's registered pool by reference, throwing when there is none, so they
 * need no null check of their own.
 */
#include "game/Products/ProductViewPool.h"

#include "game/Utils/Exceptions.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ProductViewPool);

SingletonComponentPool<ProductView>& ProductViewPool::Pool() {
    SingletonComponentPool<ProductView>* pool = Instance();
    if (!pool) throw NullReferenceError("There is no ProductViewPool in the scene");
    return *pool;
}

}  // namespace game
