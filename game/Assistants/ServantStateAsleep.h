#pragma once
// Walks home and sleeps there until the mascot wakes it; one second after the touch it gets up. Time awake runs
// from the state's creation and from every wake-up, in UTC wall-clock time: a change of zone or daylight
// saving does not move it, and time spent in the background counts.
#include "game/Assistants/AssistantState.h"
#include "game/Utils/DateTime.h"

namespace game {

class Servant;

class ServantStateAsleep final : public AssistantState {
public:
    explicit ServantStateAsleep(Servant& servant);

    std::string Name() const override { return "Asleep"; }
    void OnUpdate() override {}
    void OnEnter() override;
    void OnExit() override;
    void Interact(IInteractable&) override {}

    // Seconds of wall-clock time since it was built or last woke.
    float TimeAwake() const;
    // On arrival home.
    void Sleep();
    void WakeUp();

    // Set one second after a wake-up.
    bool ShouldWakeUp = false;
    // From arriving home asleep until a wake-up.
    bool IsSleeping = false;

private:
    DateTime _lastTimeAwake;
    Servant& _servant;
};

}  // namespace game
