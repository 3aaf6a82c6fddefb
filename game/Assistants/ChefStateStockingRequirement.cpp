/*
 * Unloads the chef's stack onto one tray per visit. Entering the state picks the tray from the top
 * product and starts the walk; after that, Interact moves one product whenever the target tray is
 * offered and the cooldown has run out. The target is chosen only on entry, so later drops stay
 * with that tray even if another becomes emptier.
 */
#include "game/Assistants/ChefStateStockingRequirement.h"

#include "game/Assistants/Chef.h"
#include "game/Assistants/CheckedAccess.h"
#include "game/Assistants/LogTexts.h"
#include "game/GameManager/GameManager.h"
#include "game/Generators/Generator.h"
#include "game/Generators/GeneratorRequirement.h"
#include "game/Products/ProductView.h"
#include "game/Shared/StackController.h"

#include "engine/base/Log.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"

#include <vector>

namespace game {

ChefStateStockingRequirement::ChefStateStockingRequirement(Chef& chef, float cooldownToDropProduct)
    : AssistantState(chef), _cooldownToDropProduct(cooldownToDropProduct), _chef(chef) {}

GeneratorRequirement& ChefStateStockingRequirement::TargetRequirement() const {
    return Checked(TargetGeneratorRequirement, _chef.Name() + " has no requirement to stock");
}

void ChefStateStockingRequirement::OnEnter() {
    SeekRequirementShelve();
    _chef.Animator().SetBool("IsMoving", true);
    _chef.Animator().SetBool("IsCarrying", true);
}

void ChefStateStockingRequirement::SeekRequirementShelve() {
    StackController& stack = _chef.StackController();
    // An empty stack names no product to look for, so the former target stays as it was.
    if (stack.IsEmpty()) return;
    const auto& product = Checked(stack.GetLastProduct(), _chef.Name() + " carries a missing product").ProductData;
    const GameManager& registry = _chef.Registry();
    std::vector<GeneratorRequirement*> trays = registry.GetUnlockedRequirements();
    // Definitions are compared by pointer, not by content. With an apple on top and equally large
    // trays holding 3 apples, 1 apple and no bread, the bread tray drops out first and the tray
    // with 1 apple becomes the target.
    std::erase_if(trays, [&product](const GeneratorRequirement* tray) { return tray->ProductData() != product; });
    GeneratorRequirement& tray =
        Checked(registry.GetEmptiestRequirement(trays), _chef.Name() + " has no tray for what it carries");
    TargetGeneratorRequirement = &tray;
    engine::Log::Info("{0} - Requirement assigned: {1} from generator: {2}", _chef.Name(),
                      ProductText(tray.ProductData().get()),
                      Checked(tray.Generator(), tray.Name() + " has no generator").Name());
    const engine::Transform& destination =
        Checked(tray.GetChefDestination(), tray.Name() + " has no chef destination");
    _chef.WalkToWorkWith(tray, destination.Position(), [this] {
        _chef.Animator().SetBool("IsMoving", false);
        _chef.Animator().SetBool("IsCarrying", true);
    });
}

void ChefStateStockingRequirement::OnUpdate() {
    if (_currentCooldownToDropProduct > 0.0f) _currentCooldownToDropProduct -= engine::Time::DeltaTime();
}

void ChefStateStockingRequirement::Interact(IInteractable& interactable) {
    auto* tray = dynamic_cast<GeneratorRequirement*>(&interactable);
    StackController& stack = _chef.StackController();
    // The null test comes first because the later ones use the tray. Another tray of the same
    // product is refused too, and a refused touch changes neither the stack nor the cooldown.
    if (!tray || tray != TargetGeneratorRequirement.Get() || stack.IsEmpty() || _currentCooldownToDropProduct > 0.0f ||
        tray->IsFull() || !stack.ContainsProduct(tray->ProductData()))
        return;
    ProductView* product = stack.PopLastProduct(tray->ProductData());
    if (stack.IsEmpty()) _chef.Animator().SetBool("IsCarrying", false);
    tray->AddProduct(product);
    _currentCooldownToDropProduct = _cooldownToDropProduct;
}

}  // namespace game
