/*
 * Forwards the free wait functions to the current engine's TaskSystem; the scaled and unscaled
 * delays share one method and differ only in its flag.
 */
#include "engine/tasks/Waits.h"

#include "engine/tasks/TaskSystem.h"

namespace engine {

Task<void> Delay(float seconds) { return TaskSystem::Current().Delay(seconds, false); }

Task<void> DelayUnscaled(float seconds) { return TaskSystem::Current().Delay(seconds, true); }

Task<void> WaitUntil(std::function<bool()> condition) { return TaskSystem::Current().WaitUntil(std::move(condition)); }

Task<void> NextFrame() { return TaskSystem::Current().NextFrame(); }

}  // namespace engine
