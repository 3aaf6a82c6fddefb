#include "engine/ui/Image.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

namespace {

// The part of a plain rectangle a linear fill keeps.
RectF CutLinear(RectF rect, FillMethod method, int origin, float amount) {
    if (method == FillMethod::Horizontal) {
        float width = rect.width * amount;
        return {origin == 1 ? rect.x + rect.width - width : rect.x, rect.y, width, rect.height};
    }
    float height = rect.height * amount;
    return {rect.x, origin == 1 ? rect.y + rect.height - height : rect.y, rect.width, height};
}

}  // namespace

void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("imageType", imageType);
    v.Field("fillMethod", fillMethod);
    v.Field("fillAmount", fillAmount);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
}

void Image::Draw(Renderer2D& renderer, const RectF& rect, float groupAlpha) {
    Color tint = DrawColor(groupAlpha);
    if (imageType == ImageType::Simple) {
        if (sprite) {
            renderer.DrawSprite(*sprite, rect, tint);
        } else {
            renderer.DrawRect(rect, tint);
        }
        return;
    }
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (sprite) {
        renderer.DrawSpriteFilled(*sprite, rect, tint, FillSettings{fillMethod, amount, fillOrigin, fillClockwise});
    } else if (fillMethod != FillMethod::Radial360) {
        // A radial fill cuts a shape out of a sprite; a plain rectangle has none to cut, so it needs a sprite.
        renderer.DrawRect(CutLinear(rect, fillMethod, fillOrigin, amount), tint);
    }
}

}  // namespace engine
