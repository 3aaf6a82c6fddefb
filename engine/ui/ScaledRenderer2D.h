#pragma once
// Draws through another renderer with every rect, clip and text size mapped by a scale and an offset:
// canvas point p lands at origin + p * scale. A UI tree drawn in the world uses it to keep its own units.
#include "engine/render/Renderer2D.h"

namespace engine {

class ScaledRenderer2D final : public Renderer2D {
public:
    ScaledRenderer2D(Renderer2D& target, Vector2 origin, float scale) : _target(target), _origin(origin), _scale(scale) {}

    RectF Map(const RectF& rect) const {
        return {_origin.x + rect.x * _scale, _origin.y + rect.y * _scale, rect.width * _scale, rect.height * _scale};
    }

    void DrawSprite(const Sprite& sprite, const RectF& dest, Color tint, float rotationDegrees = 0.0f,
                    bool flipX = false, bool flipY = false) override {
        _target.DrawSprite(sprite, Map(dest), tint, rotationDegrees, flipX, flipY);
    }
    void DrawSpriteFilled(const Sprite& sprite, const RectF& dest, Color tint, const FillSettings& fill) override {
        _target.DrawSpriteFilled(sprite, Map(dest), tint, fill);
    }
    void DrawRect(const RectF& rect, Color color) override { _target.DrawRect(Map(rect), color); }
    void DrawText(std::string_view text, const TextStyle& style, const RectF& box) override {
        _target.DrawText(text, Scaled(style), Map(box));
    }
    Vector2 MeasureText(std::string_view text, const TextStyle& style) override {
        const Vector2 size = _target.MeasureText(text, Scaled(style));
        return _scale > 0.0f ? Vector2{size.x / _scale, size.y / _scale} : Vector2{};
    }
    void PushClip(const RectF& rect) override { _target.PushClip(Map(rect)); }
    void PopClip() override { _target.PopClip(); }

private:
    TextStyle Scaled(TextStyle style) const {
        style.size *= _scale;
        return style;
    }

    Renderer2D& _target;
    Vector2 _origin;
    float _scale;
};

}  // namespace engine
