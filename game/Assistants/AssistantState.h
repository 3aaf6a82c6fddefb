#pragma once
// Base of every state of a walking assistant. The machine enters, leaves and ticks it; the assistant that owns
// it also hands it the world objects it touches. Entering resets only TimeInState: every other field of a state
// keeps its value across visits (cooldowns, targets).
#include <string>

namespace game {

class Assistant;
class IInteractable;

class AssistantState {
public:
    explicit AssistantState(game::Assistant& assistant) : _assistant(assistant) {}
    virtual ~AssistantState() = default;
    AssistantState(const AssistantState&) = delete;
    AssistantState& operator=(const AssistantState&) = delete;

    // The display name, as the logs write it.
    virtual std::string Name() const = 0;
    virtual void OnUpdate() = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    // Every frame, for each world object the assistant touches.
    virtual void Interact(IInteractable& interactable) = 0;

    void EnterState();
    void ExitState();
    void Tick();

    // Scaled seconds since the state was last entered.
    float TimeInState() const { return _timeInState; }
    game::Assistant& Assistant() const { return _assistant; }
    // The class name ("ServantStateIdle"), the state object's default text.
    std::string TypeName() const;

private:
    float _timeInState = 0.0f;
    game::Assistant& _assistant;
};

}  // namespace game
