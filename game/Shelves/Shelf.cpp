/*
 * Keeps the shelf's units in a vector used as a stack and carries each change over to the saved
 * stock in the view model. The vector's size doubles as the index of the next free slot, so units
 * must fill the slots from 0 without gaps. BuildVisuals rebuilds the stack from the saved number,
 * and AddProduct and SubstractProduct change both sides together during play. Slots are reached
 * through SlotAt, whose null result callers must test.
 */
#include "game/Shelves/Shelf.h"

#include "game/GameState/GameStateViewModel.h"
#include "game/GameState/MarketStateShelfViewModel.h"
#include "game/GameState/MarketStateViewModel.h"
#include "game/Interfaces/IUnlockRegistry.h"
#include "game/Products/ProductViewPool.h"
#include "game/Utils/EnumText.h"
#include "game/Utils/Extensions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER_COMPONENT(Shelf);

void Shelf::VisitFields(engine::FieldVisitor& v) {
    UnlockableObject::VisitFields(v);
    v.Field("ProductData", ProductData);
    v.Field("slots", slots);
    v.Field("txtPrice", txtPrice);
    v.Field("MaxStock", MaxStock);
    v.Field("customerDestinations", customerDestinations);
    v.Field("ServantDestination", ServantDestination);
    v.Field("shelfIcon", shelfIcon);
}

void Shelf::BindViewModel() {
    const auto& market = GameStateViewModel::CurrentMarket().Value();
    const auto* found = market ? market->ShelvesViewModels().Find(Identity) : nullptr;
    if (!found || !*found) {
        FailBinding();
        return;
    }
    // BuildVisuals reads the icon and the price through ProductData, so a shelf without one is
    // switched off before it is bound.
    if (!ProductData) {
        engine::Log::Error(this, "Shelf {0} sells no product", EnumToString(Identity));
        gameObject()->SetActive(false);
        return;
    }
    // This member has the same name as the base's private one, and both are filled: stock calls go
    // through this one, while the lock state is read through the base's.
    _viewModel = *found;
    UnlockableObject::BindViewModel();
    _collider = GetComponent<engine::PolygonCollider2D>();
}

void Shelf::BuildVisuals() {
    // The base can unlock a shelf that owes nothing during this call, so the lock state is read
    // after it. Read earlier, it would leave such a shelf with its collider off and its stock not
    // placed.
    UnlockableObject::BuildVisuals();
    SetColliderEnabled(IsUnlocked());
    if (IsUnlocked()) FillShelf();
    if (engine::SpriteRenderer* icon = shelfIcon.Get()) icon->sprite = engine::Sprite::Load(ProductData->Icon);
    if (engine::Text* label = txtPrice.Get())
        label->text = fmt::format("{0}$", GameStateViewModel::CurrentMarket().Value()->GetProductPrice(*ProductData));
}

void Shelf::FillShelf() {
    const int32_t saved = _viewModel->CurrentStock().Value();
    if (saved < 0) {
        engine::Log::Warning(this, "Shelf {0} had a saved stock of {1}; it is set to 0", EnumToString(Identity), saved);
        // Taking away a negative amount raises the stock: with -3 saved, removing -3 gives 0.
        _viewModel->RemoveStock(saved);  // not AddStock(-saved): the lowest stock has no negation
        return;
    }
    // The tighter limit counts: with MaxStock 4, 3 slots and 6 saved, room is 3, three units are
    // placed and the saved stock is then lowered by 3. The max below turns a negative room into 0.
    const int32_t room = std::min(MaxStock, static_cast<int32_t>(slots.size()));
    const int32_t placed = std::min(saved, std::max(room, 0));
    for (int32_t index = 0; index < placed; ++index) {
        engine::Transform* slot = SlotAt(index);
        // Stops at the first slot that cannot be resolved. Skipping it would break the match
        // between the number of units and the next slot's index.
        if (!slot) break;
        ProductView* unit = ProductViewPool::Pool().GetResource();
        unit->SetProductData(ProductData);
        unit->transform()->SetRotation(slot->Rotation());
        unit->transform()->SetParent(slot);
        unit->transform()->SetLocalPosition({0, 0, 0});
        // AddStock is not called here, because these units are already part of the saved number.
        _currentProducts.emplace_back(unit);
    }
    if (CurrentStock() < saved) {
        engine::Log::Warning(this, "Shelf {0} holds {1} of its saved stock of {2}; the saved stock is set to {1}",
                             EnumToString(Identity), CurrentStock(), saved);
        _viewModel->RemoveStock(saved - CurrentStock());
    }
}

void Shelf::OnUnlocked() {
    IUnlockRegistry::Current()->AddShelf(this);
    SetColliderEnabled(true);
}

void Shelf::AddProduct(ProductView* product) {
    // With 2 units on the shelf, slots 0 and 1 are taken and the new one goes to slot 2. The slot
    // is resolved before the stock is written, so a refusal has nothing to undo.
    engine::Transform* slot = SlotAt(CurrentStock());
    if (!slot) return;
    _viewModel->AddStock(1);
    product->MoveTo(slot, false);
    _currentProducts.emplace_back(product);
}

ProductView* Shelf::SubstractProduct() {
    // Tested before RemoveStock, so a call on an empty shelf cannot lower the saved stock.
    if (_currentProducts.empty()) {
        engine::Log::Error(this, "Shelf {0} has no product to take", EnumToString(Identity));
        return nullptr;
    }
    _viewModel->RemoveStock(1);
    // Read before pop_back destroys the handle. The unit is neither moved nor given back to the
    // pool here; that is left to the caller.
    ProductView* top = _currentProducts.back().Get();
    _currentProducts.pop_back();
    return top;
}

engine::Transform* Shelf::GetRandomDestination() const {
    return Extensions::GetRandomElement(customerDestinations).Get();
}

// Kinds are compared by pointer: two data objects with equal contents still count as different
// products.
bool Shelf::CanDrop(const ProductView& product) const { return !IsFull() && product.ProductData == ProductData; }

engine::Transform* Shelf::SlotAt(int32_t index) const {
    // An index out of range and a slot handle that resolves to nothing end in the same error and
    // null.
    ShelfSlotView* slot = index >= 0 && index < static_cast<int32_t>(slots.size()) ? slots[index].Get() : nullptr;
    if (!slot) {
        engine::Log::Error(this, "Shelf {0} has no slot {1}", EnumToString(Identity), index);
        return nullptr;
    }
    return slot->transform();
}

void Shelf::SetColliderEnabled(bool enabled) {
    if (engine::PolygonCollider2D* collider = _collider.Get()) collider->SetEnabled(enabled);
}

}  // namespace game
