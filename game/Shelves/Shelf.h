#pragma once
// A shelf: an unlockable object that sells one product. The mascot and servants stock it, customers take from
// it one unit at a time, and its stock is saved: when the scene starts the shelf puts its saved units back on
// its slots. It shows its product's icon and sale price and registers with the scene registry when unlocked.
//
// The units on the shelf and the saved stock stay equal: each unit added or taken writes the saved stock.
// A saved stock the shelf cannot hold (more than its capacity or its slots, or below 0) is written down to what
// it placed when the scene starts.
#include "game/Interfaces/IInteractableByServant.h"
#include "game/Products/ProductData.h"
#include "game/Products/ProductView.h"
#include "game/Shared/UnlockableObject.h"
#include "game/Shelves/ShelfSlotView.h"

#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class PolygonCollider2D;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace game {

class MarketStateShelfViewModel;

class Shelf final : public UnlockableObject, public IInteractableByServant {
public:
    std::shared_ptr<const game::ProductData> ProductData;
    std::vector<engine::Handle<ShelfSlotView>> slots;
    engine::Handle<engine::Text> txtPrice;
    int32_t MaxStock = 4;
    std::vector<engine::Handle<engine::Transform>> customerDestinations;
    engine::Handle<engine::Transform> ServantDestination;
    engine::Handle<engine::SpriteRenderer> shelfIcon;

    void VisitFields(engine::FieldVisitor& v) override;

    // Bottom first; the last one is the one put on last.
    const std::vector<engine::Handle<ProductView>>& CurrentProducts() const { return _currentProducts; }
    int32_t CurrentStock() const { return static_cast<int32_t>(_currentProducts.size()); }
    bool IsEmpty() const { return _currentProducts.empty(); }
    bool IsFull() const { return CurrentStock() >= MaxStock; }
    int32_t FreeSlots() const { return MaxStock - CurrentStock(); }

    // Puts a unit on the next free slot; the caller has tested IsFull and the kind. A unit with no slot to go
    // to is refused with an error and nothing changes.
    void AddProduct(ProductView* product);
    // Takes the unit put on last; null (with an error) on an empty shelf.
    ProductView* SubstractProduct();
    // One of the customer spots, or null when there is none.
    engine::Transform* GetRandomDestination() const;
    bool CanDrop(const ProductView& product) const;
    // Puts the saved stock back on the slots, at once.
    void FillShelf();

protected:
    void BindViewModel() override;
    void BuildVisuals() override;
    void OnUnlocked() override;

private:
    // Checked: null, with an error, for an index past the slots.
    engine::Transform* SlotAt(int32_t index) const;
    void SetColliderEnabled(bool enabled);

    engine::Handle<engine::PolygonCollider2D> _collider;
    std::shared_ptr<MarketStateShelfViewModel> _viewModel;
    std::vector<engine::Handle<ProductView>> _currentProducts;
};

}  // namespace game
