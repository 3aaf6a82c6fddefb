#pragma once
// A walking assistant's behaviour: states joined by named transitions. Each tick tests the current state's
// transitions in the order they were registered and takes the first whose condition holds (at most one change
// per tick), then ticks the state that is current. A condition, the change log or the change that throws is
// logged and the next transition of the same list is tested.
//
// Owners: build the machine and the states, ChangeState to the first state, register every transition; then
// every frame Tick() followed by Interact for each touched object.
#include "game/Assistants/TransitionCondition.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

class AssistantState;
class IInteractable;

class AssistantStateMachine {
public:
    // Appends to the from-state's list; no test for duplicates (registration order is testing order).
    void AddTranstion(AssistantState* from, AssistantState* to, std::string name, std::function<bool()> condition);
    // Leaves the current state, if any, and enters the given one (also when it is the current one).
    void ChangeState(AssistantState* state);
    void Tick();
    void Interact(IInteractable& interactable);

    // None until the first ChangeState.
    AssistantState* CurrentState() const { return _currentState; }

private:
    std::unordered_map<const AssistantState*, std::vector<TransitionCondition>> _transitions;
    AssistantState* _currentState = nullptr;
};

}  // namespace game
