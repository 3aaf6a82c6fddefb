/*
 * Turns a suspended coroutine into a routine of its owner, or stops it, by way of the frame record
 * its task state points to.
 */
#include "engine/tasks/Routine.h"

#include "engine/base/Log.h"
#include "engine/tasks/TaskSystem.h"

#include <stdexcept>

namespace engine {

Routine StartRoutine(Component* owner, const Task<void>& routine) {
    if (!owner) throw std::invalid_argument("A routine needs an owner");
    const auto& state = routine.SharedState();
    if (!state) throw std::invalid_argument("A routine needs a task");
    auto frame = state->Producer.lock();
    // A coroutine gets its record at its first suspension. With no live frame, a completed task is
    // simply over, while a pending one is completed by something else, such as a timer, and is
    // refused.
    if (!frame || !frame->handle) {
        if (!state->IsCompleted()) throw std::invalid_argument("A routine must be a coroutine");
        return Routine();
    }
    if (!owner->gameObject()->ActiveInHierarchy()) {
        Log::Error(owner, "Routine couldn't be started because the game object '{0}' is inactive!", owner->Name());
        // Frees the suspended frame, which cancels its task.
        frame->system->Stop(frame);
        return Routine();
    }
    frame->system->StartRoutine(*frame, *owner);
    return Routine(std::move(frame));
}

void StopRoutine(const Routine& routine) {
    if (routine.IsRunning()) routine._frame->system->Stop(routine._frame);
}

void StopAllRoutines(const Component* owner) {
    if (owner) TaskSystem::Current().StopAllRoutines(*owner);
}

}  // namespace engine
