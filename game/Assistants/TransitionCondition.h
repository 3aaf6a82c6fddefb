#pragma once
// One registered transition of an assistant's state machine: taken, from the state it is registered on, when
// its condition holds. Its name is written to the change log and to the error log.
#include <functional>
#include <string>
#include <utility>

namespace game {

class AssistantState;

class TransitionCondition {
public:
    TransitionCondition(std::string name, std::function<bool()> condition, AssistantState* to)
        : Name(std::move(name)), To(to), Condition(std::move(condition)) {}

    const std::string Name;
    AssistantState* const To;
    const std::function<bool()> Condition;
};

}  // namespace game
