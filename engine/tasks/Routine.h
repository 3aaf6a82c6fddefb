#pragma once
// Timed routines: a coroutine task run on behalf of a component. Beyond a task's own binding, a routine stops
// when its owner's object leaves the active hierarchy (GameObject::DeactivationCount changes) or when the
// owner is destroyed; it is not resumed again, its frame is freed and its task reads as canceled. Stopping a
// routine ends its own frame only: a task it was awaiting runs on (its result is dropped).
//   _checkout = StartRoutine(this, CheckoutCustomers());
#include "engine/tasks/Task.h"

#include <memory>

namespace engine {

class Component;

// A handle to a started routine; safe to keep after the routine ended.
class Routine {
public:
    Routine() = default;
    bool IsRunning() const { return _frame && _frame->handle; }

private:
    friend Routine StartRoutine(Component* owner, const Task<void>& routine);
    friend void StopRoutine(const Routine& routine);
    explicit Routine(std::shared_ptr<detail::FrameRecord> frame) : _frame(std::move(frame)) {}

    std::shared_ptr<detail::FrameRecord> _frame;
};

// `routine` is a coroutine task already started (its part before the first wait has run). A task that has
// already finished gives a handle that is not running. An owner whose object is inactive cannot run a
// routine: the error is logged and the routine is stopped at once.
Routine StartRoutine(Component* owner, const Task<void>& routine);
void StopRoutine(const Routine& routine);
void StopAllRoutines(const Component* owner);

}  // namespace engine
