/*
 * Sends the servant home, marks it asleep on arrival and measures how long it has been awake.
 * Waking takes two steps: WakeUp ends the sleep at once, and the servant's routine later sets
 * ShouldWakeUp, which lets the machine leave the state.
 */
#include "game/Assistants/ServantStateAsleep.h"

#include "game/Assistants/CheckedAccess.h"
#include "game/Assistants/Servant.h"
#include "game/Warnings/MarketWarningController.h"

#include "engine/base/Log.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Routine.h"

#include <chrono>

namespace game {

namespace {

MarketWarningController& Warnings() {
    return Checked(MarketWarningController::Instance(), "There is no MarketWarningController in the scene");
}

}  // namespace

ServantStateAsleep::ServantStateAsleep(Servant& servant)
    : AssistantState(servant), _lastTimeAwake(DateTime::UtcNow()), _servant(servant) {}

float ServantStateAsleep::TimeAwake() const {
    return std::chrono::duration<float>(DateTime::UtcNow() - _lastTimeAwake).count();
}

void ServantStateAsleep::OnEnter() {
    // A flag left over from an earlier wake-up would end this sleep at once.
    ShouldWakeUp = false;
    IsSleeping = false;
    _servant.SetDestination(_servant.InitialPosition(), [this] { Sleep(); });
    _servant.Animator().SetBool("IsMoving", true);
    _servant.Animator().SetBool("IsCarrying", false);
}

void ServantStateAsleep::Sleep() {
    IsSleeping = true;
    _servant.ShowSleepParticles();
    engine::Log::Info("Zzzz");
    Warnings().AddWarning(&_servant);
    _servant.Animator().SetBool("IsMoving", false);
    _servant.Animator().SetBool("IsCarrying", false);
}

void ServantStateAsleep::WakeUp() {
    IsSleeping = false;
    engine::StartRoutine(&_servant, _servant.WakeUpRoutine());
}

void ServantStateAsleep::OnExit() {
    ShouldWakeUp = false;
    IsSleeping = false;
    // Without this restart the time awake would still be over the limit, and an empty-handed
    // servant would go straight back to bed.
    _lastTimeAwake = DateTime::UtcNow();
    Warnings().RemoveWarning(&_servant);
}

}  // namespace game
