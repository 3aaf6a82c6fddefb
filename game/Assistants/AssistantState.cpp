/*
 * Wraps a state's own hooks with its clock and log lines: entering zeroes the clock before OnEnter
 * runs, and each tick adds the frame's time before OnUpdate, which thus sees the current frame
 * included.
 */
#include "game/Assistants/AssistantState.h"

#include "game/Assistants/Assistant.h"
#include "game/Assistants/ClassName.h"

#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace game {

void AssistantState::EnterState() {
    _timeInState = 0.0f;
    engine::Log::Info(&_assistant, "'{0}'Entering state '{1}'", _assistant.Name(), Name());
    OnEnter();
}

void AssistantState::ExitState() {
    engine::Log::Info(&_assistant, "'{0}'Exiting state '{1}'", _assistant.Name(), Name());
    OnExit();
}

void AssistantState::Tick() {
    _timeInState += engine::Time::DeltaTime();
    OnUpdate();
}

std::string AssistantState::TypeName() const { return ClassName(typeid(*this)); }

}  // namespace game
