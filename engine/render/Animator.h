#pragma once
// Picks and plays clips by bool parameters ("IsMoving", "IsCarrying"), following its controller's states and
// transitions (see AnimatorController.h). Parameters set during a frame take effect in the animator's next
// Update. A parameter the controller does not declare is reported as a warning and ignored.
#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ClipPlayer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;

    void VisitFields(FieldVisitor& v) override;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    // The current state's name; empty without a controller.
    const std::string& CurrentState();
    const AnimationClip* CurrentClip() const { return _player.Clip(); }

protected:
    void Update() override;

private:
    // Takes the controller's parameters and default state the first time, and again when it is replaced.
    void Bind();
    bool* Parameter(const std::string& name);
    void Enter(int state);

    const AnimatorController* _bound = nullptr;
    std::vector<std::pair<std::string, bool>> _values;
    int _state = -1;
    ClipPlayer _player;
};

}  // namespace engine
