#pragma once
// What world sprites and the UI draw with, once per frame, in reference-canvas units: the 1080x1920 portrait
// canvas, origin at its bottom-left corner, y up. The backend letterboxes the canvas into the window (or into the
// off-screen surface of a headless screenshot) and rasterises sprites and texts at the size they are drawn,
// from caches, so an unchanged frame rasterises nothing new.
#include "engine/core/Vector.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Sprite;

struct RectF {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;  // (x, y) is the bottom-left corner
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const RectF&) const = default;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1.0f;     // 0..1
    int origin = 0;          // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool clockwise = true;   // radial only
};

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Names for scene data (see FieldVisitor.h).
template <class E>
struct EnumNames;
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> table[] = {
        {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}};
};
template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<TextAlignment, const char*> table[] = {
        {TextAlignment::TopLeft, "TopLeft"},       {TextAlignment::Top, "Top"},
        {TextAlignment::TopRight, "TopRight"},     {TextAlignment::Left, "Left"},
        {TextAlignment::Center, "Center"},         {TextAlignment::Right, "Right"},
        {TextAlignment::BottomLeft, "BottomLeft"}, {TextAlignment::Bottom, "Bottom"},
        {TextAlignment::BottomRight, "BottomRight"}};
};

struct TextStyle {
    float size = 36.0f;  // canvas units
    Color color = Color::Black();
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
};

class Renderer2D {
public:
    virtual ~Renderer2D() = default;

    static constexpr Vector2 ReferenceSize() { return {1080.0f, 1920.0f}; }

    // Sprites turn about their rect's centre, counter-clockwise in degrees.
    virtual void DrawSprite(const Sprite& sprite, const RectF& dest, Color tint, float rotationDegrees = 0.0f,
                            bool flipX = false, bool flipY = false) = 0;
    virtual void DrawSpriteFilled(const Sprite& sprite, const RectF& dest, Color tint, const FillSettings& fill) = 0;
    virtual void DrawRect(const RectF& rect, Color color) = 0;
    virtual void DrawText(std::string_view text, const TextStyle& style, const RectF& box) = 0;
    // Size of one line of text in canvas units (works headless too).
    virtual Vector2 MeasureText(std::string_view text, const TextStyle& style) = 0;
    // Nested clip rectangles (scroll views, masks).
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;
};

}  // namespace engine
