#pragma once
// A character's carried products: a vertical stack of fixed positions filled bottom up, unit i on slot i, with
// a capacity and a full-stack marker in the next free position. Reads and takes on a stack that has no
// suitable unit or slot log an error and change nothing (they answer null).
#include "game/Products/ProductData.h"
#include "game/Shared/StackSlotView.h"
#include "game/Utils/StackList.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class ProductView;

class StackController final : public engine::Component {
public:
    // Bottom first.
    std::vector<engine::Handle<StackSlotView>> slots;

    void VisitFields(engine::FieldVisitor& v) override;

    int32_t SlotsCount() const { return static_cast<int32_t>(slots.size()); }
    bool IsEmpty() const { return _carryingProducts.Count() == 0; }
    bool IsFull() const { return _carryingProducts.Count() >= _maxSlots; }
    int32_t CarryingProductsCount() const { return _carryingProducts.Count(); }
    bool Any() const { return !IsEmpty(); }
    int32_t MaxSlots() const { return _maxSlots; }

    bool ContainsProduct(const std::shared_ptr<const ProductData>& productData) const;
    ProductView* GetLastProduct() const;
    ProductView* PopLastProduct();
    // The topmost unit of the kind; the units above it slide down one position.
    ProductView* PopLastProduct(const std::shared_ptr<const ProductData>& productData);
    // Onto the top; the caller checks the capacity first.
    void AddProduct(ProductView* product);
    // The position above the top unit.
    StackSlotView* GetNextEmptySlot() const;
    // Every carried unit back to the pool, top first.
    void Clear();
    // Forgets the carried units without returning them.
    void Initialize();
    void UpdateMaxStack(int32_t maxStock) { _maxSlots = maxStock; }

    void ShowMax();
    void HideMax();
    void FlipMax();
    void UnFlipMax();

protected:
    void Start() override { Initialize(); }

private:
    StackSlotView* SlotAt(int32_t index) const;

    int32_t _maxSlots = 0;
    StackList<engine::Handle<ProductView>> _carryingProducts;
};

}  // namespace game
