#pragma once
// The two camera zoom buttons of the market's display; their clicks are wired to ZoomIn and ZoomOut in scene
// data.
#include "engine/core/Component.h"

namespace game {

class ZoomView final : public engine::Component {
public:
    void ZoomIn();
    void ZoomOut();
};

}  // namespace game
