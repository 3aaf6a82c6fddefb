#pragma once
// A text drawn in the world (price labels on the floor): fontSize is the height of a line in world units, scaled
// by the transform; the alignment says which point of the text sits on the position (Center: its middle).
#include "engine/render/Renderer2D.h"
#include "engine/render/WorldRenderer.h"

#include <string>

namespace engine {

class TextRenderer : public WorldRenderer {
public:
    std::string text;
    float fontSize = 0.5f;
    Color color = Color::White();
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;

    void VisitFields(FieldVisitor& v) override;
    void Draw(Renderer2D& renderer, const Camera& camera) override;
};

}  // namespace engine
