#pragma once
// Base of the components that draw in the world (sprites, texts on the floor, particles). The render system
// draws them through the main camera, by sortingOrder and then from the top of the view down (a higher y is
// further back), equal ones in the order they were made. Renderers below a SortingGroup draw as one piece of it.
#include "engine/core/Component.h"

namespace engine {

class Camera;
class Renderer2D;

class WorldRenderer : public Component {
public:
    int sortingOrder = 0;

    void VisitFields(FieldVisitor& v) override;
    virtual void Draw(Renderer2D& renderer, const Camera& camera) = 0;
};

}  // namespace engine
