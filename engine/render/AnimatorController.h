#pragma once
// The rules an Animator follows, assets/animators/<name>.json:
// {
//   "parameters": {"IsMoving": false, "IsCarrying": false},   bool parameters and their starting values
//   "defaultState": "Idle",                                    the first state when omitted
//   "states": [{"name": "Idle", "clip": "nibbolt_idle"}, {"name": "Walk", "clip": "nibbolt_walk"},
//              {"name": "Still"}],                             a state without a clip animates nothing
//   "transitions": [{"from": "Idle", "to": "Walk", "when": {"IsMoving": true}},
//                   {"from": "*", "to": "Idle", "when": {"IsMoving": false}}]   "*": from any state
// }
// Each frame the first transition, in file order, that leaves the current state and whose conditions all hold
// is taken; the new state's clip starts from its beginning.
#include "engine/assets/Resources.h"
#include "engine/render/AnimationClip.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AnimatorController final : public Asset {
public:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
    };

    static std::shared_ptr<AnimatorController> Parse(const Json& json, const std::string& name);

    const std::vector<std::pair<std::string, bool>>& Parameters() const { return _parameters; }
    const std::vector<State>& States() const { return _states; }
    const std::vector<Transition>& Transitions() const { return _transitions; }
    int DefaultState() const { return _defaultState; }

private:
    std::vector<std::pair<std::string, bool>> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    int _defaultState = 0;
};

template <>
struct AssetTraits<AnimatorController> {
    static constexpr const char* folder = "animators";
    static std::shared_ptr<AnimatorController> Parse(const Json& json, const std::string& name) {
        return AnimatorController::Parse(json, name);
    }
};

}  // namespace engine
