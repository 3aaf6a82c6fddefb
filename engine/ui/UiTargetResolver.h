#pragma once
// Where an input replay clicks a UI object named in its file ("BtnContinue"): the window-pixel centre of the
// first active object of that name (or "Parent/Child" path) that has a RectTransform under an enabled canvas.
#include "engine/core/Vector.h"

#include <optional>
#include <string>

namespace engine {

class UiTargetResolver {
public:
    static std::optional<Vector2> WindowCenter(const std::string& nameOrPath);
};

}  // namespace engine
