/*
 * Applies due replay events before latching, so their edges count this frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace engine {

void InputSystem::Run(FramePhase) {
    if (_replay) _replay->Apply(Time::UnscaledTimeSinceStart());
    Input::BeginFrame();
}

}  // namespace engine
