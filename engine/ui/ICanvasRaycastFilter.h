#pragma once
// A component that decides where its object (and what lies below it in the tree) can be hit by the pointer.
#include "engine/core/Vector.h"

namespace engine {

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 canvasPoint) const = 0;
};

}  // namespace engine
