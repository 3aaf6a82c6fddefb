#pragma once
// A string drawn in its rect. Formatting is the caller's: the Text shows whatever string it is given.
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Text final : public Graphic {
public:
    Text() { color = Color::Black(); }

    std::string text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;

    void VisitFields(FieldVisitor& v) override;
    void Draw(Renderer2D& renderer, const RectF& rect, float groupAlpha) override;
};

}  // namespace engine
