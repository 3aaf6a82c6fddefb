/*
 * Reads a controller's JSON into parameters, states and transitions, replacing state names with
 * indexes into the state list. The order matters: parameters and states must be complete before
 * the default state and the transitions are checked against them. Unknown names throw here, which
 * lets Animator index the states without checks of its own.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

std::shared_ptr<AnimatorController> AnimatorController::Parse(const Json& json, const std::string&) {
    for (const auto& [member, value] : json.items())
        if (member != "parameters" && member != "defaultState" && member != "states" && member != "transitions")
            throw std::invalid_argument("unknown member '" + member + "'");
    auto controller = std::make_shared<AnimatorController>();
    const Json parameters = json.value("parameters", Json::object());
    for (const auto& [name, value] : parameters.items()) controller->_parameters.emplace_back(name, value.get<bool>());

    for (const Json& s : json.at("states")) {
        State state{s.at("name").get<std::string>(), nullptr};
        if (s.contains("clip")) {
            const auto clipName = s.at("clip").get<std::string>();
            state.clip = Resources::Load<AnimationClip>(clipName);
            // A named clip that cannot be loaded fails the whole controller; only a state that
            // leaves out "clip" keeps a null one.
            if (!state.clip) throw std::invalid_argument("state '" + state.name + "': no animation '" + clipName + "'");
        }
        controller->_states.push_back(std::move(state));
    }
    if (controller->_states.empty()) throw std::invalid_argument("an animator needs at least one state");

    auto stateIndex = [&](const std::string& name) {
        // With duplicate state names the first one is found, so a later one cannot be reached by
        // name.
        for (size_t i = 0; i < controller->_states.size(); ++i)
            if (controller->_states[i].name == name) return static_cast<int>(i);
        throw std::invalid_argument("no state '" + name + "'");
    };
    auto hasParameter = [&](const std::string& name) {
        return std::any_of(controller->_parameters.begin(), controller->_parameters.end(),
                           [&](const auto& p) { return p.first == name; });
    };
    if (json.contains("defaultState")) controller->_defaultState = stateIndex(json.at("defaultState").get<std::string>());
    for (const Json& t : json.value("transitions", Json::array())) {
        Transition transition;
        const auto from = t.at("from").get<std::string>();
        // With states Idle, Walk and Still, a transition from Walk to Idle is stored as 1 to 0,
        // and from "*" as -1 to 0.
        transition.from = from == "*" ? -1 : stateIndex(from);
        transition.to = stateIndex(t.at("to").get<std::string>());
        const Json conditions = t.value("when", Json::object());
        for (const auto& [parameter, value] : conditions.items()) {
            // Animator matches conditions by name, so an undeclared parameter would leave the
            // transition never taken, without any message.
            if (!hasParameter(parameter)) throw std::invalid_argument("no parameter '" + parameter + "'");
            transition.conditions.push_back({parameter, value.get<bool>()});
        }
        controller->_transitions.push_back(std::move(transition));
    }
    return controller;
}

}  // namespace engine
