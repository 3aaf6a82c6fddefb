#pragma once
// The "Stacks" floor scene: a product pool, a carrier with six stack slots and a bin point. Units are taken
// from the pool and given a product kind.
#include "game/Products/ProductView.h"
#include "game/Products/ProductViewPool.h"
#include "game/Shared/FloorTestSetup.h"
#include "game/Shared/StackController.h"

#include "engine/assets/Resources.h"

#include <memory>
#include <string>

namespace game {

class StackFixture : public FloorTestSetup {
protected:
    void SetUp() override {
        LoadScene("Stacks");
        H().Step();
        stack = Get<StackController>("Carrier");
    }

    static std::shared_ptr<const ProductData> Kind(const std::string& name) {
        return engine::Resources::Load<ProductData>(name);
    }
    static ProductView* Unit(const std::string& kind) {
        ProductView* unit = ProductViewPool::Pool().GetResource();
        unit->SetProductData(Kind(kind));
        return unit;
    }
    engine::Transform* Slot(int index) { return stack->slots.at(static_cast<size_t>(index))->transform(); }
    static bool Arrived(const ProductView* unit) { return unit->transform()->LocalPosition() == engine::Vector3{}; }

    StackController* stack = nullptr;
};

}  // namespace game
