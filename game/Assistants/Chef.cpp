/*
 * Builds the chef's two own states and joins them with the idle, throwing and asleep states it
 * shares with servants. A normal round runs from idle through gathering to stocking and back to
 * idle, with throwing as the way out for a load that has no room. Lists are tested in the order
 * written here, so the order of the calls decides which change wins when several conditions hold.
 */
#include "game/Assistants/Chef.h"

#include "game/Assistants/ChefStateGathering.h"
#include "game/Assistants/ChefStateStockingRequirement.h"
#include "game/Assistants/ServantStateAsleep.h"
#include "game/Assistants/ServantStateIdle.h"
#include "game/Assistants/ServantStateThrowingToBin.h"
#include "game/Generators/Generator.h"
#include "game/Generators/GeneratorRequirement.h"
#include "game/Assistants/CheckedAccess.h"
#include "game/Interfaces/IInteractableByChef.h"
#include "game/Shared/StackController.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Chef);

// Defined here, where the state classes are complete: the unique_ptr members need that to destroy
// them.
Chef::Chef() = default;
Chef::~Chef() = default;

IInteractable* Chef::WorkedWith(engine::GameObject& object) const { return object.GetComponent<IInteractableByChef>(); }

void Chef::Initialize() {
    BuildSharedStates();
    _chefGatheringState = std::make_unique<ChefStateGathering>(*this, cooldownToPickupProduct);
    _stockingRequirementShelveState = std::make_unique<ChefStateStockingRequirement>(*this, cooldownToDropProduct);
    // Entering idle before its transitions exist is fine, since only Tick reads the lists.
    _stateMachine->ChangeState(_idleState.get());

    ServantStateIdle* idle = _idleState.get();
    ChefStateGathering* gathering = _chefGatheringState.get();
    ServantStateThrowingToBin* throwing = _throwingToBinState.get();
    ChefStateStockingRequirement* stocking = _stockingRequirementShelveState.get();
    ServantStateAsleep* asleep = _asleepState.get();
    AssistantStateMachine& machine = *_stateMachine;
    auto stackIsEmpty = [this] { return StackController().IsEmpty(); };
    auto timeAwakeExceeded = [this] { return TimeAwakeExceeded(); };

    // This condition also acts: it sets the tray that gathering reads on entry. The stack is
    // tested first, so the tray is not chosen anew while something is carried.
    machine.AddTranstion(idle, gathering, "Product Assigned",
                         [this, gathering] { return StackController().IsEmpty() && gathering->TryToAssignTargetProduct(); });
    machine.AddTranstion(gathering, idle, "Stack Empty and Requirement is full",
                         [this, gathering] { return StackController().IsEmpty() && gathering->TargetRequirement().IsFull(); });
    // Tested before the move to stocking. With 3 carried and no free slot the load is thrown; with
    // 3 free slots the next transition delivers it.
    machine.AddTranstion(gathering, throwing, "Requirement is full and stack have some product", [this, gathering] {
        return gathering->TargetRequirement().IsFull() && !StackController().IsEmpty();
    });
    machine.AddTranstion(gathering, stocking, "Requirement is NOT full and Should Drop to shelve (KQ)", [gathering] {
        return !gathering->TargetRequirement().IsFull() && gathering->ShouldDropToShelve();
    });
    machine.AddTranstion(stocking, idle, "Stack Empty", stackIsEmpty);
    // The name's last clause is not a test of its own: a chef held back at its full tray would stand there with its
    // load while another tray of the product waits (the tray is chosen only on entering the state), for good when
    // that machine's output is full and nobody takes from it. Thrown away, the load is fetched again from Idle
    // for the emptiest tray.
    machine.AddTranstion(
        stocking, throwing,
        "Requirement is full and Stack is not Empty and generator is not generating and no other requirements for this "
        "product available",
        [this, stocking] {
            const GeneratorRequirement& tray = stocking->TargetRequirement();
            return tray.IsFull() && !StackController().IsEmpty() &&
                   !Checked(tray.Generator(), tray.Name() + " has no generator").IsGenerating();
        });
    // Comes before the return to stocking, which would have nothing to deliver with an empty
    // stack.
    machine.AddTranstion(throwing, idle, "Stack is Empty", stackIsEmpty);
    // Reads the handle directly, because a chef sent here from gathering may never have stocked:
    // no tray then means no change, where TargetRequirement would throw on each tick. The tray
    // tested is that of the last stocking visit; entering stocking chooses again by what is
    // carried.
    machine.AddTranstion(throwing, stocking, "Requirement is NOT full", [stocking] {
        const GeneratorRequirement* tray = stocking->TargetGeneratorRequirement.Get();
        return tray && !tray->IsFull();
    });
    // Registered after the work transitions, so a tray to fill wins over sleep in the same tick.
    // Stocking and throwing get no way to sleep here: their load is dealt with first.
    machine.AddTranstion(idle, asleep, "Stack is Empty and time awake exeeded maximum", timeAwakeExceeded);
    machine.AddTranstion(gathering, asleep, "Stack is Empty and time awake exeeded maximum", timeAwakeExceeded);
    machine.AddTranstion(asleep, idle, "Should Wake Up", [this] { return ShouldWakeUp(); });
}

}  // namespace game
