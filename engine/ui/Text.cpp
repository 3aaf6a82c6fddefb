/*
 * Draws a string as a graphic, building the text style from the current fields on each call, so
 * edits to them show at the next draw without any refresh step.
 */
#include "engine/ui/Text.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("bold", bold);
}

void Text::Draw(Renderer2D& renderer, const RectF& rect, float groupAlpha) {
    if (text.empty()) return;
    renderer.DrawText(text, TextStyle{fontSize, DrawColor(groupAlpha), alignment, bold}, rect);
}

}  // namespace engine
