/*
 * Keeps the debug actions in one flat list in the order they were added, and works out the
 * categories and the order within each from it on every call. Add is the gate: what it lets in has
 * a unique, non-empty label and a callable operation, so RunAction can search by label alone and
 * call what it finds.
 */
#include "engine/platform/debug/DebugOptions.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace engine {

void DebugOptions::Add(DebugAction action) {
    if (action.label.empty()) throw std::invalid_argument("A debug option needs a label");
    if (!action.operation) throw std::invalid_argument("Debug option '" + action.label + "' has no operation");
    auto taken = [&](const DebugAction& a) { return a.label == action.label; };
    if (std::any_of(_actions.begin(), _actions.end(), taken))
        throw std::invalid_argument("Debug option '" + action.label + "' already exists");
    _actions.push_back(std::move(action));
}

std::vector<std::string> DebugOptions::Categories() const {
    std::vector<std::string> categories;
    for (const auto& a : _actions)
        if (std::find(categories.begin(), categories.end(), a.category) == categories.end())
            categories.push_back(a.category);
    return categories;
}

std::vector<DebugAction> DebugOptions::ActionsIn(const std::string& category) const {
    std::vector<DebugAction> actions;
    std::copy_if(_actions.begin(), _actions.end(), std::back_inserter(actions),
                 [&](const DebugAction& a) { return a.category == category; });
    // Stability keeps equal priorities in the order they were added: A, B, C with priorities 5, 0,
    // 5 come out as B, A, C.
    std::stable_sort(actions.begin(), actions.end(),
                     [](const DebugAction& a, const DebugAction& b) { return a.sortPriority < b.sortPriority; });
    return actions;
}

bool DebugOptions::RunAction(const std::string& label) {
    auto it = std::find_if(_actions.begin(), _actions.end(), [&](const DebugAction& a) { return a.label == label; });
    if (it == _actions.end()) return false;
    // A copy: the action may add options while it runs.
    auto operation = it->operation;
    // Growing _actions can move its elements, which would destroy the running function if it were
    // called through the iterator.
    operation();
    return true;
}

}  // namespace engine
