#pragma once
// Keeps its object hidden while the main tutorial runs and shows it the moment the tutorial ends. Its object
// must be active when the scene loads, so that it is created in time to hear the end.
#include "engine/core/Component.h"

namespace game {

class AfterFTUEEnabler final : public engine::Component {
public:
    void OnFTUEFinished();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
