#pragma once
// The named actions of the debug options panel, by category. The registry exists in every build so tests can
// use it; only debug builds show it (DebugPanel). Reach it with Engine::Current().System<DebugOptions>().
#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct DebugAction {
    std::string label;
    std::string category;
    int32_t sortPriority = 0;  // lower first within a category
    std::function<void()> operation;
};

class DebugOptions final : public EngineSystem {
public:
    // Labels are unique across the panel: an empty or taken label, or an action without an operation, throws
    // std::invalid_argument.
    void Add(DebugAction action);
    // In the order they first appeared.
    std::vector<std::string> Categories() const;
    // By sort priority, then in the order they were added.
    std::vector<DebugAction> ActionsIn(const std::string& category) const;
    // Runs the action of that label; false when there is none. What the action throws reaches the caller.
    bool RunAction(const std::string& label);

    uint32_t Phases() const override { return 0; }
    void Run(FramePhase) override {}

private:
    std::vector<DebugAction> _actions;
};

}  // namespace engine
