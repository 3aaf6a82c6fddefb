/*
 * Keeps one list of transitions per from-state, and hands ticks and touched objects to whichever
 * state is current. The state is read again after the transitions were tested, so one just entered
 * gets its first update in the same tick. Until the first ChangeState, ticking and interacting do
 * nothing.
 */
#include "game/Assistants/AssistantStateMachine.h"

#include "game/Assistants/Assistant.h"
#include "game/Assistants/AssistantState.h"
#include "game/Assistants/ClassName.h"
#include "game/Shared/StackController.h"

#include "engine/base/Log.h"

#include <exception>
#include <typeinfo>

namespace game {

namespace {

// Its kind and message.
std::string FullText(const std::exception& e) { return ClassName(typeid(e)) + ": " + e.what(); }

}  // namespace

void AssistantStateMachine::AddTranstion(AssistantState* from, AssistantState* to, std::string name,
                                         std::function<bool()> condition) {
    _transitions[from].emplace_back(std::move(name), std::move(condition), to);
}

void AssistantStateMachine::ChangeState(AssistantState* state) {
    // A throw from ExitState leaves the old state current. One from EnterState leaves the new
    // state current with its entry unfinished.
    if (_currentState) _currentState->ExitState();
    _currentState = state;
    _currentState->EnterState();
}

void AssistantStateMachine::Tick() {
    if (!_currentState) return;
    static const std::vector<TransitionCondition> kNone;
    const auto found = _transitions.find(_currentState);
    // A state without a list is logged on every tick, yet it still gets its update below.
    if (found == _transitions.end()) engine::Log::Error("No transitions for state {0}", _currentState->TypeName());
    // The old state's list: after a change that failed half-way the rest of it is still tested.
    const std::vector<TransitionCondition>& transitions = found == _transitions.end() ? kNone : found->second;
    // This walks the stored list itself, so no condition or entry step may add a transition from
    // the same state meanwhile.
    for (const TransitionCondition& transition : transitions) {
        try {
            if (!transition.Condition()) continue;
            const Assistant& assistant = _currentState->Assistant();
            engine::Log::Info("Changing state of '{0}' from '{1}' to '{2}'. Condition: '{3}'. Current Stack: '{4}'",
                              assistant.Name(), _currentState->Name(), transition.To->Name(), transition.Name,
                              assistant.StackController().CarryingProductsCount());
            ChangeState(transition.To);
            break;
        } catch (const std::exception& e) {
            engine::Log::Error("Error evaluating condition:{0}, exception:{1}", transition.Name, FullText(e));
        }
    }
    // Outside the try: what OnUpdate throws goes on to the caller.
    _currentState->Tick();
}

void AssistantStateMachine::Interact(IInteractable& interactable) {
    if (_currentState) _currentState->Interact(interactable);
}

}  // namespace game
