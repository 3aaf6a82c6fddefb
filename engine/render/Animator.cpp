/*
 * Runs a state machine over bool parameters. Update takes at most one transition a frame, then
 * advances the player, which holds the current state's clip. Update, CurrentState and parameter
 * access all call Bind first, so parameters can be set before the first Update.
 */
#include "engine/render/Animator.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

void Animator::VisitFields(FieldVisitor& v) { v.Field("controller", controller); }

void Animator::Bind() {
    if (_bound == controller.get()) return;
    _bound = controller.get();
    // A new controller brings its own starting values; values set under the previous one are
    // dropped.
    _values = controller ? controller->Parameters() : std::vector<std::pair<std::string, bool>>{};
    _state = -1;
    _player.Start(nullptr);
    if (controller) Enter(controller->DefaultState());
}

void Animator::Enter(int state) {
    _state = state;
    _player.Start(controller->States()[static_cast<size_t>(state)].clip);
}

bool* Animator::Parameter(const std::string& name) {
    Bind();
    for (auto& [parameter, value] : _values)
        if (parameter == name) return &value;
    Log::Warning(this, "Parameter '{0}' does not exist.", name);
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (bool* slot = Parameter(name)) *slot = value;
}

bool Animator::GetBool(const std::string& name) {
    const bool* slot = Parameter(name);
    return slot && *slot;
}

const std::string& Animator::CurrentState() {
    static const std::string kNone;
    Bind();
    return _state >= 0 ? controller->States()[static_cast<size_t>(_state)].name : kNone;
}

void Animator::Update() {
    Bind();
    if (_state < 0) return;
    for (const auto& transition : controller->Transitions()) {
        // Skipping a transition into the current state keeps a "*" rule whose conditions stay true
        // from restarting its clip each frame.
        if ((transition.from >= 0 && transition.from != _state) || transition.to == _state) continue;
        // all_of is true for an empty list, so a transition without conditions is taken as soon as
        // its from state is current.
        bool holds = std::all_of(transition.conditions.begin(), transition.conditions.end(), [&](const auto& c) {
            return std::any_of(_values.begin(), _values.end(),
                               [&](const auto& p) { return p.first == c.parameter && p.second == c.value; });
        });
        if (holds) {
            Enter(transition.to);
            break;
        }
    }
    _player.Advance(*gameObject(), Time::DeltaTime());
}

}  // namespace engine
