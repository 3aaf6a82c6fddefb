/*
 * Delivers the servant's load shelf by shelf. SeekShelve takes the shelf from the top product, on
 * entry and again after each drop, so a mixed stack leads from one shelf to the next. A full shelf
 * is not avoided here: the servant's transitions watch CurrentShelveIsFull and switch to throwing.
 */
#include "game/Assistants/ServantStateStockingShelve.h"

#include "game/Assistants/CheckedAccess.h"
#include "game/Assistants/Servant.h"
#include "game/GameManager/GameManager.h"
#include "game/Products/ProductView.h"
#include "game/Shared/StackController.h"
#include "game/Shelves/Shelf.h"

#include "engine/render/Animator.h"
#include "engine/time/Time.h"

namespace game {

ServantStateStockingShelve::ServantStateStockingShelve(Servant& servant, float cooldownToDropProduct)
    : AssistantState(servant), _cooldownToDropProduct(cooldownToDropProduct), _servant(servant) {}

bool ServantStateStockingShelve::CurrentShelveIsFull() const {
    const Shelf* shelf = CurrentTargetShelve.Get();
    // No target counts as not full, so the transition to throwing cannot fire before a shelf has
    // been chosen.
    return shelf && shelf->IsFull();
}

void ServantStateStockingShelve::OnEnter() {
    SeekShelve();
    _servant.Animator().SetBool("IsMoving", true);
    _servant.Animator().SetBool("IsCarrying", true);
}

void ServantStateStockingShelve::SeekShelve() {
    StackController& stack = _servant.StackController();
    // After the last drop there is nothing to seek: the target stays, and no new walk begins whose
    // arrival would switch IsCarrying back on.
    if (stack.IsEmpty()) return;
    const ProductView& top = Checked(stack.GetLastProduct(), _servant.Name() + " carries a missing product");
    Shelf& shelf = Checked(_servant.Registry().GetShelfForProduct(top.ProductData.get()),
                           _servant.Name() + " has no unlocked shelf for what it carries");
    CurrentTargetShelve = &shelf;
    const engine::Transform& destination =
        Checked(shelf.ServantDestination, shelf.Name() + " has no ServantDestination");
    _servant.WalkToWorkWith(shelf, destination.Position(), [this] {
        _servant.Animator().SetBool("IsMoving", false);
        _servant.Animator().SetBool("IsCarrying", true);
    });
}

void ServantStateStockingShelve::OnUpdate() {
    if (_currentCooldownToDropProduct > 0.0f) _currentCooldownToDropProduct -= engine::Time::DeltaTime();
}

void ServantStateStockingShelve::Interact(IInteractable& interactable) {
    auto* shelf = dynamic_cast<Shelf*>(&interactable);
    StackController& stack = _servant.StackController();
    // Only the current target is served, so a shelf passed on the way gets nothing even if the
    // stack holds its product.
    if (!shelf || shelf != CurrentTargetShelve.Get() || stack.IsEmpty() || _currentCooldownToDropProduct > 0.0f ||
        shelf->IsFull() || !stack.ContainsProduct(shelf->ProductData))
        return;
    ProductView* product = stack.PopLastProduct(shelf->ProductData);
    if (stack.IsEmpty()) _servant.Animator().SetBool("IsCarrying", false);
    shelf->AddProduct(product);
    _currentCooldownToDropProduct = _cooldownToDropProduct;
    // With milk on top of two apples, the milk goes to its shelf first, and this call then turns
    // the servant towards the apple shelf.
    SeekShelve();
}

}  // namespace game
