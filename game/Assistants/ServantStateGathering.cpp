/*
 * Decides what a servant fetches and carries out the pick-ups. TryToAssignTargetProduct has to
 * succeed before the state is entered, because the walk and the pick-ups use the product it
 * stored. Each pick-up starts the cooldown and chooses the generator afresh, so the servant moves
 * on when one runs dry. The remaining queries tell the servant's transitions when the load should
 * go to the shelf.
 */
#include "game/Assistants/ServantStateGathering.h"

#include "game/Assistants/CheckedAccess.h"
#include "game/Assistants/LogTexts.h"
#include "game/Assistants/Servant.h"
#include "game/GameManager/GameManager.h"
#include "game/Generators/Generator.h"
#include "game/Shared/StackController.h"
#include "game/Shelves/Shelf.h"
#include "game/Utils/Extensions.h"

#include "engine/base/Log.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <vector>

namespace game {

ServantStateGathering::ServantStateGathering(Servant& servant, float cooldownToPickupProduct)
    : AssistantState(servant), _cooldownToPickupProduct(cooldownToPickupProduct), _servant(servant) {}

Shelf& ServantStateGathering::TargetShelve() const {
    return Checked(CurrentTargetShelve, _servant.Name() + " has no target shelf");
}

bool ServantStateGathering::TryToAssignTargetProduct() {
    const std::string& name = _servant.Name();
    const GameManager& registry = _servant.Registry();
    engine::Log::Info("{0} - Trying to assign target product", name);
    const auto& products = _servant.Products;
    // A generator counts if its product is one of the servant's, compared by pointer, and it has
    // stock or is making some. An empty one at work is worth walking to, since its product is on
    // the way.
    const std::vector<Generator*> generators = registry.GetUnlockedGenerators([&products](const Generator& g) {
        return std::find(products.begin(), products.end(), g.ProductData) != products.end() &&
               (g.CurrentStock() > 0 || g.IsGenerating());
    });
    // The check spares building the name list when logging is off.
    if (engine::Log::Enabled()) engine::Log::Info("{0} - Possible generators ({1})", name, NameList(generators));

    std::vector<Shelf*> shelves;
    for (const Generator* generator : generators) {
        Shelf* shelf = registry.GetShelfForProduct(generator->ProductData.get());
        // Several generators can lead to the same shelf, so it is listed once, at its first place.
        if (shelf && std::find(shelves.begin(), shelves.end(), shelf) == shelves.end()) shelves.push_back(shelf);
    }
    std::erase_if(shelves, [](const Shelf* shelf) { return shelf->IsFull(); });
    // The sort is stable, so ties keep the order of the generators. Shelves holding 4, 1 and 1
    // give the first of the two with 1.
    std::stable_sort(shelves.begin(), shelves.end(),
                     [](const Shelf* a, const Shelf* b) { return a->CurrentStock() < b->CurrentStock(); });
    if (engine::Log::Enabled()) engine::Log::Info("{0} - Possible shelves ({1})", name, NameList(shelves));

    // On failure the former target shelf and product stay as they were.
    if (shelves.empty()) {
        engine::Log::Info("{0} - No fillable shelves", name);
        return false;
    }
    CurrentTargetShelve = shelves.front();
    CurrentTargetProduct = shelves.front()->ProductData;
    engine::Log::Info("{0} - Shelve assigned: {1}", name, shelves.front()->Name());
    engine::Log::Info("{0} - Product assigned: {1}", name, CurrentTargetProduct->Name);
    return true;
}

bool ServantStateGathering::ShouldDropToShelve() const {
    const StackController& stack = _servant.StackController();
    const int32_t carried = stack.CarryingProductsCount();
    const int32_t freeSlots = TargetShelve().FreeSlots();
    // With room for 4 in the stack, 4 carried and 6 free slots deliver a full load, and 2 carried
    // with 2 free slots complete the shelf. With 2 carried and 5 free slots the servant goes on
    // gathering.
    return (stack.IsFull() && freeSlots >= carried) || (!stack.IsEmpty() && freeSlots == carried);
}

bool ServantStateGathering::GeneratorsAreEmptyAndNotGeneratingMore() const {
    const std::vector<Generator*> generators = _servant.Registry().GetUnlockedGeneratorsForProduct(CurrentTargetProduct.get());
    // Uses the same two tests as the choice of target, so a product still being made keeps the
    // servant waiting instead of sending it off with a partial load.
    return std::none_of(generators.begin(), generators.end(),
                        [](const Generator* g) { return g->CurrentStock() > 0 || g->IsGenerating(); });
}

void ServantStateGathering::OnEnter() {
    engine::Log::Info("{0} - Entered gathering", _servant.Name());
    MoveToPickupPoint();
}

void ServantStateGathering::MoveToPickupPoint() {
    const std::string& name = _servant.Name();
    engine::Log::Info("{0} - Moving to pickup point", name);
    _servant.Animator().SetBool("IsMoving", true);
    _servant.Animator().SetBool("IsCarrying", false);
    std::vector<Generator*> candidates = _servant.Registry().GetUnlockedGeneratorsForProduct(CurrentTargetProduct.get());
    // Empty generators are dropped only if another has stock. Stocks of 0, 3 and 2 leave the last
    // two; with 0 and 0 both stay, and the servant waits at the closest. Erasing without this test
    // would empty the list and raise the error below.
    if (std::any_of(candidates.begin(), candidates.end(), [](const Generator* g) { return g->CurrentStock() > 0; }))
        std::erase_if(candidates, [](const Generator* g) { return g->CurrentStock() <= 0; });
    if (engine::Log::Enabled())
        engine::Log::Info("{0} - Getting closest possible generator from ({1})", name, NameList(candidates));
    Generator& closest = Checked(Extensions::GetClosest(*_servant.transform(), candidates),
                                 name + " has no generator of its target product");
    _currentGenerator = &closest;
    engine::Log::Info("{0} - Closest geerator assigned: {1}", name, closest.Name());
    // A generator without a pick-up point is approached at its own position.
    const engine::Transform* pickup = closest.ServantPickupPoint.Get();
    _servant.WalkToWorkWith(closest, (pickup ? pickup : closest.transform())->Position(), [this] {
        _servant.Animator().SetBool("IsMoving", false);
        _servant.Animator().SetBool("IsCarrying", _servant.StackHasProducts());
    });
}

void ServantStateGathering::OnUpdate() {
    // With a cooldown of 1.0 and updates of 0.25 seconds, the fourth update reaches 0 and the next
    // pick-up is allowed.
    if (_currentCooldownToPickupProduct > 0.0f) _currentCooldownToPickupProduct -= engine::Time::DeltaTime();
}

void ServantStateGathering::Interact(IInteractable& interactable) {
    auto* generator = dynamic_cast<Generator*>(&interactable);
    // Matching is by product, not by the generator being walked to, so one passed on the way
    // serves as well.
    if (!generator || generator->ProductData != CurrentTargetProduct || _currentCooldownToPickupProduct > 0.0f ||
        generator->CurrentStock() == 0 || !_servant.CanCarryMore())
        return;
    _currentCooldownToPickupProduct = _cooldownToPickupProduct;
    _servant.StackController().AddProduct(generator->PickProduct());
    _servant.Animator().SetBool("IsCarrying", true);
    // The pick-up may have taken the last of the stock, so the closest generator is looked up
    // again.
    MoveToPickupPoint();
}

}  // namespace game
