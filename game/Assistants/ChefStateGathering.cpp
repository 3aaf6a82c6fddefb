/*
 * Chooses the tray to fill and collects its product from generators until the load should be
 * delivered. TryToAssignTargetProduct has to pick a tray first, since entering the state,
 * searching and the drop test all read it. OnEnter sends the chef to the best-stocked generator,
 * Interact takes one product per cooldown and searches again once the target has run dry, and
 * ShouldDropToShelve tells when to stop gathering.
 */
#include "game/Assistants/ChefStateGathering.h"

#include "game/Assistants/Chef.h"
#include "game/Assistants/CheckedAccess.h"
#include "game/Assistants/LogTexts.h"
#include "game/GameManager/GameManager.h"
#include "game/Generators/Generator.h"
#include "game/Generators/GeneratorRequirement.h"
#include "game/Shared/StackController.h"

#include "engine/base/Log.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace game {

ChefStateGathering::ChefStateGathering(Chef& chef, float cooldownToPickupProduct)
    : AssistantState(chef), _cooldownToPickupProduct(cooldownToPickupProduct), _chef(chef) {}

// Throws while no tray is assigned, so a caller never works with a null tray.
GeneratorRequirement& ChefStateGathering::TargetRequirement() const {
    return Checked(TargetGeneratorRequirement, _chef.Name() + " has no target requirement");
}

bool ChefStateGathering::TryToAssignTargetProduct() {
    const std::string& name = _chef.Name();
    const GameManager& registry = _chef.Registry();
    engine::Log::Info("{0} - Trying to assign target requirement", name);
    const auto& products = _chef.Products;
    std::vector<GeneratorRequirement*> candidates = registry.GetUnlockedRequirements();
    // A tray stays only if it has room, its product is one this chef handles, and some generator
    // has that product in stock or is making it; otherwise the chef would set out for something it
    // cannot fetch or deliver.
    std::erase_if(candidates, [&](const GeneratorRequirement* tray) {
        return tray->IsFull() || std::find(products.begin(), products.end(), tray->ProductData()) == products.end() ||
               registry.GetGeneratorsWithStockOrGenerating(tray->ProductData().get()).empty();
    });
    // The previous target tray is left as it was when nothing qualifies, so callers must go by the
    // return value and not by the field.
    if (candidates.empty()) return false;
    GeneratorRequirement& emptiest = Checked(registry.GetEmptiestRequirement(candidates), name + " found no tray");
    TargetGeneratorRequirement = &emptiest;
    engine::Log::Info("{0} - Requirement assigned: {1} from generator: {2}", name,
                      ProductText(emptiest.ProductData().get()),
                      Checked(emptiest.Generator(), emptiest.Name() + " has no generator").Name());
    return true;
}

bool ChefStateGathering::ShouldDropToShelve() const {
    const StackController& stack = _chef.StackController();
    const int32_t carried = stack.CarryingProductsCount();
    const int32_t freeSlots = TargetRequirement().FreeSlots();
    const Generator* generator = TargetGenerator.Get();
    // Without a target generator this is false, and the decision then rests on the stack and the
    // tray alone. An empty-handed chef does not count either, as it has nothing to deliver.
    const bool generatorRanOut = generator && carried >= 1 && generator->CurrentStock() == 0;
    // With a capacity of 4: carrying 4 with 6 free goes, and carrying 2 with exactly 2 free goes
    // because more would not fit. Carrying 2 with 5 free keeps gathering, unless the generator is
    // out of stock and is broken or not generating. The last case covers carrying 4 with 1 free.
    return (stack.IsFull() && freeSlots >= carried) || (!stack.IsEmpty() && freeSlots == carried) ||
           (generatorRanOut && generator->IsBroken()) || (generatorRanOut && !generator->IsGenerating()) ||
           // A full load for a tray with less room than that delivers what fits instead of waiting for ever.
           (stack.IsFull() && freeSlots > 0 && freeSlots < carried);
}

void ChefStateGathering::OnEnter() {
    // Clearing the target defeats the early return in MoveToPickupPoint, so every entry makes a
    // fresh choice even if the old generator still has stock.
    TargetGenerator = nullptr;
    MoveToPickupPoint();
    _chef.Animator().SetBool("IsMoving", true);
    _chef.Animator().SetBool("IsCarrying", false);
}

void ChefStateGathering::MoveToPickupPoint() {
    const std::string& name = _chef.Name();
    const auto& product = TargetRequirement().ProductData();
    engine::Log::Info("{0} - Looking for generators for product: {1}", name, ProductText(product.get()));
    // Interact calls this after each pick, and a target with stock left keeps the chef where it is
    // instead of sending it to whichever generator now has the most.
    if (const Generator* current = TargetGenerator.Get(); current && current->CurrentStock() >= 1) {
        engine::Log::Info("{0} - Already has a generator assigned. {1}, stock: {2}", name, current->Name(),
                          current->CurrentStock());
        return;
    }
    _chef.Animator().SetBool("IsMoving", true);
    _chef.Animator().SetBool("IsCarrying", false);

    const engine::Vector3 from = _chef.transform()->Position();
    // The squared distance orders generators just as the real one would, without a square root;
    // the log below prints this squared value too.
    auto distance = [from](const Generator* g) { return (g->transform()->Position() - from).SqrMagnitude(); };
    std::vector<Generator*> candidates = _chef.Registry().GetGeneratorsWithStockOrGenerating(product.get());
    // Most stock comes first and distance only breaks ties: of stocks 5, 5 and 2 at squared
    // distances 9, 4 and 1, the second is chosen. Generators equal in both keep the registry's
    // order.
    std::stable_sort(candidates.begin(), candidates.end(), [&distance](const Generator* a, const Generator* b) {
        if (a->CurrentStock() != b->CurrentStock()) return a->CurrentStock() > b->CurrentStock();
        return distance(a) < distance(b);
    });
    if (candidates.empty()) {
        // The last generator stays the target, so what was gathered from it can still be delivered.
        engine::Log::Info("{0} - No generators found for product: {1}", name, ProductText(product.get()));
        return;
    }
    if (engine::Log::Enabled()) {
        std::string found;
        for (const Generator* g : candidates) {
            if (!found.empty()) found += ",";
            found += fmt::format("{0}, stock:{1}, distance: {2}", g->Name(), g->CurrentStock(), distance(g));
        }
        engine::Log::Info("{0} - Found {1} generators. {2}", name, candidates.size(), found);
    }
    Generator& target = *candidates.front();
    TargetGenerator = &target;
    const engine::Transform* pickup = target.ServantPickupPoint.Get();
    // The callback may run more than once, since KeepInReach reuses it, so it only sets animation
    // flags from the current stack. It captures this, so the state must outlive the walk.
    _chef.WalkToWorkWith(target, (pickup ? pickup : target.transform())->Position(), [this] {
        _chef.Animator().SetBool("IsMoving", false);
        _chef.Animator().SetBool("IsCarrying", _chef.StackHasProducts());
    });
}

void ChefStateGathering::OnUpdate() {
    // May end slightly below zero, which Interact treats as ready: 0.5 at steps of 0.2 takes three
    // updates.
    if (_currentCooldownToPickupProduct > 0.0f) _currentCooldownToPickupProduct -= engine::Time::DeltaTime();
}

void ChefStateGathering::Interact(IInteractable& interactable) {
    auto* generator = dynamic_cast<Generator*>(&interactable);
    const Generator* target = TargetGenerator.Get();
    // Products are compared, not generators, so the chef also picks from another generator of the
    // same product that it touches on the way. Room on the stack is tested before PickProduct, so
    // that nothing is taken that could not be carried.
    if (!generator || !target || generator->ProductData != target->ProductData ||
        _currentCooldownToPickupProduct > 0.0f || generator->CurrentStock() == 0 || !_chef.CanCarryMore())
        return;
    _currentCooldownToPickupProduct = _cooldownToPickupProduct;
    _chef.StackController().AddProduct(generator->PickProduct());
    _chef.Animator().SetBool("IsCarrying", true);
    // Runs after the pick so that it sees the reduced stock: if that was the target's last
    // product, the chef moves on to another generator.
    MoveToPickupPoint();
}

}  // namespace game
