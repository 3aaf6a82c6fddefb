/*
 * Keeps the carried units in a list whose position doubles as the slot index, so the count of
 * units also names the next free slot. Adding looks that slot up first and then pushes the unit,
 * while taking from the middle closes the gap so that positions and slots agree again. The marker
 * methods work on the slots alone and do not touch the carried units.
 */
#include "game/Shared/StackController.h"

#include "game/Products/ProductView.h"
#include "game/Products/ProductViewPool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/base/Log.h"

namespace game {

ENGINE_REGISTER_COMPONENT(StackController);

void StackController::VisitFields(engine::FieldVisitor& v) { v.Field("slots", slots); }

// An index out of range and an empty slot handle end the same way: one logged error and null,
// which callers must test.
StackSlotView* StackController::SlotAt(int32_t index) const {
    StackSlotView* slot = index >= 0 && index < SlotsCount() ? slots[static_cast<size_t>(index)].Get() : nullptr;
    if (!slot) engine::Log::Error(this, "{0} has no stack slot {1} (it has {2})", Name(), index, SlotsCount());
    return slot;
}

// Kinds are compared by pointer, so an equal but separate product record does not match.
bool StackController::ContainsProduct(const std::shared_ptr<const ProductData>& productData) const {
    for (const auto& unit : _carryingProducts)
        if (unit && unit->ProductData == productData) return true;
    return false;
}

ProductView* StackController::GetLastProduct() const {
    if (IsEmpty()) {
        engine::Log::Error(this, "{0} carries no product to look at", Name());
        return nullptr;
    }
    return _carryingProducts.Peek().Get();
}

ProductView* StackController::PopLastProduct() {
    if (IsEmpty()) {
        engine::Log::Error(this, "{0} carries no product to take", Name());
        return nullptr;
    }
    return _carryingProducts.Pop().Get();
}

ProductView* StackController::PopLastProduct(const std::shared_ptr<const ProductData>& productData) {
    engine::Handle<ProductView> found;
    // There is no early exit, so the last match wins, which is the topmost one because the list
    // runs from the bottom.
    for (const auto& unit : _carryingProducts)
        if (unit && unit->ProductData == productData) found = unit;
    if (!found) {
        engine::Log::Error(this, "{0} carries no {1} to take", Name(), productData ? productData->Name : "product");
        return nullptr;
    }
    // The index must be taken before the removal. With A, B, A, C and A asked for, it is 2; C then
    // sits at position 2 and moves down from slot 3, while positions 0 and 1 stay still.
    const int32_t index = _carryingProducts.IndexOf(found);
    _carryingProducts.Remove(found);
    int32_t position = 0;
    for (const auto& unit : _carryingProducts) {
        if (position >= index && unit) {
            if (StackSlotView* slot = SlotAt(position)) unit->MoveTo(slot->transform(), false);
        }
        ++position;
    }
    return found.Get();
}

void StackController::AddProduct(ProductView* product) {
    // Looking the slot up before the push means that a stack without a free slot stays unchanged.
    // The bound here is the number of slots, not the capacity that IsFull tests.
    StackSlotView* slot = SlotAt(_carryingProducts.Count());
    if (!slot || !product) return;
    _carryingProducts.Push(product);
    product->MoveTo(slot->transform(), false);
}

StackSlotView* StackController::GetNextEmptySlot() const { return SlotAt(_carryingProducts.Count()); }

void StackController::Clear() {
    while (Any()) {
        engine::Handle<ProductView> unit = _carryingProducts.Pop();
        if (unit) ProductViewPool::Pool().Store(unit.Get());
    }
}

void StackController::Initialize() { _carryingProducts.Clear(); }

// The marker needs one slot more than the units carried: with 3 units it goes on slot 3, the
// fourth.
void StackController::ShowMax() {
    if (StackSlotView* slot = GetNextEmptySlot()) slot->SetMax(true);
}

void StackController::HideMax() {
    // Every slot is cleared, because the count may have changed since the marker was shown.
    for (const auto& slot : slots)
        if (slot) slot->SetMax(false);
}

void StackController::FlipMax() {
    for (const auto& slot : slots)
        if (slot) slot->FlipMax();
}

void StackController::UnFlipMax() {
    for (const auto& slot : slots)
        if (slot) slot->UnFlipMax();
}

}  // namespace game
