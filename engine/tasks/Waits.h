#pragma once
// The waits a task or routine co_awaits. Each completes in a task phase of the frame loop, never inside the
// call that starts it: a wait of 0 seconds started before the task phase ends in that frame's phase.
#include "engine/tasks/Task.h"

#include <functional>

namespace engine {

// Scaled seconds (Time::DeltaTime): done once the scaled time since start has grown by `seconds`.
Task<void> Delay(float seconds);
// Unscaled seconds: unaffected by the time scale.
Task<void> DelayUnscaled(float seconds);
// Tests `condition` at once (done at once when it holds), then once per frame from the next frame on.
// A condition that throws fails the wait with its exception.
Task<void> WaitUntil(std::function<bool()> condition);
// Done in the task phase of the next frame.
Task<void> NextFrame();

}  // namespace engine
