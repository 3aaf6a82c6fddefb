/*
 * Unloads a servant's unwanted products. Entering the state picks the nearest bin and starts the
 * walk, and from then on contact does the work: every Interact with a bin may hand over one
 * product, which starts a cooldown that OnUpdate runs down. With no bin found, the servant gets no
 * walk order from here.
 */
#include "game/Assistants/ServantStateThrowingToBin.h"

#include "game/Assistants/Servant.h"
#include "game/Bin/BinView.h"
#include "game/GameManager/GameManager.h"
#include "game/Shared/StackController.h"
#include "game/Utils/Extensions.h"

#include "engine/render/Animator.h"
#include "engine/time/Time.h"

#include <vector>

namespace game {

ServantStateThrowingToBin::ServantStateThrowingToBin(Servant& servant, float cooldownToDropProduct)
    : AssistantState(servant), _cooldownToDropProduct(cooldownToDropProduct), _servant(servant) {}

void ServantStateThrowingToBin::OnEnter() {
    _servant.Animator().SetBool("IsMoving", true);
    _servant.Animator().SetBool("IsCarrying", true);
    // Bins whose objects are gone are left out, so the search compares live ones only.
    std::vector<BinView*> bins;
    for (const auto& bin : _servant.Registry().Bins)
        if (bin) bins.push_back(bin.Get());
    // A scene without a bin was reported when it started; there is nowhere to walk.
    if (BinView* closest = Extensions::GetClosest(*_servant.transform(), bins))
        _servant.WalkToWorkWith(*closest, closest->transform()->Position());
}

void ServantStateThrowingToBin::OnUpdate() {
    if (_currentCooldownToDropProduct > 0.0f) _currentCooldownToDropProduct -= engine::Time::DeltaTime();
}

void ServantStateThrowingToBin::Interact(IInteractable& interactable) {
    auto* bin = dynamic_cast<BinView*>(&interactable);
    // The stack is checked before the pop below. OnEnter does not reset the cooldown, so what is
    // left of it from an earlier visit still delays the first throw.
    if (!bin || _servant.StackController().IsEmpty() || _currentCooldownToDropProduct > 0.0f) return;
    bin->TakeProduct(_servant.StackController().PopLastProduct());
    _currentCooldownToDropProduct = _cooldownToDropProduct;
}

}  // namespace game
