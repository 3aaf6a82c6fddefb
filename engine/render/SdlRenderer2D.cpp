/*
 * Turns drawing requests in canvas units into SDL calls in output pixels. BeginFrame derives scale
 * and origin from the output size, and the draw methods convert their rectangles with them through
 * ToPixels, so it has to run first in a frame. Sprites and lines of text come as textures from two
 * caches, which EndFrame notifies. Clip rectangles form a stack in canvas units with the whole
 * canvas at its bottom. With a null SDL renderer nothing is drawn, but text can still be measured.
 */
#include "engine/render/SdlRenderer2D.h"

#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Clamps before scaling, since a value outside 0..1 would not fit a byte; 0.5 becomes 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Only on a change: the software renderer rebuilds its blitter whenever a texture's modulation is set.
void Tint(SDL_Texture* texture, Color tint) {
    Uint8 r, g, b, a;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    const Uint8 nr = Channel(tint.r), ng = Channel(tint.g), nb = Channel(tint.b), na = Channel(tint.a);
    if (r != nr || g != ng || b != nb) SDL_SetTextureColorMod(texture, nr, ng, nb);
    if (a != na) SDL_SetTextureAlphaMod(texture, na);
}

RectF Intersect(const RectF& a, const RectF& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give a size of zero, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The filled part of a unit square (u right, v up) as a fan around its first point: a corner of the filled
// rectangle, or the centre of a radial fill.
std::vector<Vector2> FillPolygon(const FillSettings& fill) {
    float a = std::clamp(fill.amount, 0.0f, 1.0f);
    switch (fill.method) {
        case FillMethod::Horizontal: {
            // Filling from the right moves the left edge: an amount of 0.25 covers u from 0.75 to
            // 1.
            float u0 = fill.origin == 1 ? 1.0f - a : 0.0f;
            return {{u0, 0}, {u0 + a, 0}, {u0 + a, 1}, {u0, 1}};
        }
        case FillMethod::Vertical: {
            float v0 = fill.origin == 1 ? 1.0f - a : 0.0f;
            return {{0, v0}, {1, v0}, {1, v0 + a}, {0, v0 + a}};
        }
        case FillMethod::Radial360: break;
    }
    static constexpr float kStartDegrees[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    float start = kStartDegrees[std::clamp(fill.origin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill sweeps towards smaller ones.
    float sweep = a * 360.0f * (fill.clockwise ? -1.0f : 1.0f);
    // Boundary points at the start, at every corner passed, and at the end: the chords then follow the edges.
    std::vector<float> angles{start};
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    std::vector<float> corners;
    // The square's corners lie at 45 degrees plus multiples of 90. Half a clockwise fill from the
    // bottom runs from -90 to -270 and passes -225 and -135; reversed below, they follow the sweep
    // and outline the left half. A corner exactly at either end is left out, as that end is added
    // anyway.
    for (float c = std::ceil((lo - 45.0f) / 90.0f) * 90.0f + 45.0f; c < hi; c += 90.0f)
        if (c > lo) corners.push_back(c);
    if (sweep < 0) std::reverse(corners.begin(), corners.end());
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(start + sweep);
    std::vector<Vector2> points{{0.5f, 0.5f}};
    for (float degrees : angles) {
        float r = degrees * 3.14159265f / 180.0f;
        Vector2 d{std::cos(r), std::sin(r)};
        // Dividing by the larger component pushes the point from the unit circle out to the
        // square's edge: at 45 degrees both components become 1, which is the corner (1, 1).
        float m = std::max(std::fabs(d.x), std::fabs(d.y));
        points.push_back({0.5f + d.x * 0.5f / m, 0.5f + d.y * 0.5f / m});
    }
    return points;
}

}  // namespace

SdlRenderer2D::SdlRenderer2D(SDL_Renderer* renderer) : _renderer(renderer), _sprites(renderer), _texts(renderer) {
    const Vector2 ref = ReferenceSize();
    // The base clip, which BeginFrame and PopClip keep, so _clips.back() is always valid.
    _clips.push_back({0.0f, 0.0f, ref.x, ref.y});
}

void SdlRenderer2D::BeginFrame(Color canvasBackground) {
    if (!_renderer) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    const Vector2 ref = ReferenceSize();
    // The same letterbox arithmetic as Screen::CanvasViewport, but from the renderer's output
    // size; the two must agree for window points to match what is drawn.
    _scale = std::min(static_cast<float>(width) / ref.x, static_cast<float>(height) / ref.y);
    _originX = (static_cast<float>(width) - ref.x * _scale) * 0.5f;
    _originY = (static_cast<float>(height) - ref.y * _scale) * 0.5f;
    // Drops clips that a previous frame pushed without popping.
    _clips.resize(1);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Black fills the whole output and stays visible as the letterbox bars; the canvas background
    // then covers just the canvas.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    ApplyClip();
    DrawRect(_clips.front(), canvasBackground);
}

void SdlRenderer2D::EndFrame() {
    _sprites.EndFrame();
    _texts.EndFrame();
}

SdlRenderer2D::PixelRect SdlRenderer2D::ToPixels(const RectF& c) const {
    // Flips y by measuring from the canvas top to the rectangle's top edge: y = 0 with height 100
    // gives 1820.
    const float top = ReferenceSize().y - (c.y + c.height);
    return {_originX + c.x * _scale, _originY + top * _scale, c.width * _scale, c.height * _scale};
}

bool SdlRenderer2D::Visible(const PixelRect& r, float rotationDegrees) const {
    PixelRect clip = ToPixels(_clips.back());
    if (clip.width <= 0.0f || clip.height <= 0.0f) return false;
    float grow = 0.0f;
    // A turned rectangle reaches at most half its diagonal from the centre. For 30x40 the diagonal
    // is 50, so the box grows by 10 on each side; this may keep a sprite that is just outside but
    // never loses a visible one.
    if (rotationDegrees != 0.0f) grow = (std::hypot(r.width, r.height) - std::min(r.width, r.height)) * 0.5f;
    return r.x - grow < clip.x + clip.width && r.x + r.width + grow > clip.x && r.y - grow < clip.y + clip.height &&
           r.y + r.height + grow > clip.y;
}

void SdlRenderer2D::ApplyClip() {
    PixelRect p = ToPixels(_clips.back());
    // Rounds outwards so that partly covered edge pixels are kept: 10.4 to 20.2 becomes 10 to 21.
    int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
    int x1 = static_cast<int>(std::ceil(p.x + p.width)), y1 = static_cast<int>(std::ceil(p.y + p.height));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlRenderer2D::DrawSprite(const Sprite& sprite, const RectF& dest, Color tint, float rotationDegrees, bool flipX,
                               bool flipY) {
    if (!_renderer || tint.a <= 0.0f) return;
    PixelRect p = ToPixels(dest);
    // Tested before the cache is asked, so tiny or hidden sprites cost no texture.
    if (p.width < 0.5f || p.height < 0.5f || !Visible(p, rotationDegrees)) return;
    SDL_Texture* texture = _sprites.Get(sprite, p.width, p.height);
    if (!texture) return;
    Tint(texture, tint);
    SDL_FRect rect{p.x, p.y, p.width, p.height};
    if (rotationDegrees == 0.0f && !flipX && !flipY) {
        SDL_RenderCopyF(_renderer, texture, nullptr, &rect);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down target; the canvas turns counter-clockwise.
    SDL_RenderCopyExF(_renderer, texture, nullptr, &rect, -rotationDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer2D::DrawSpriteFilled(const Sprite& sprite, const RectF& dest, Color tint, const FillSettings& fill) {
    if (!_renderer || tint.a <= 0.0f || fill.amount <= 0.0f) return;
    PixelRect p = ToPixels(dest);
    if (p.width < 0.5f || p.height < 0.5f || !Visible(p, 0.0f)) return;
    SDL_Texture* texture = _sprites.Get(sprite, p.width, p.height);
    if (!texture) return;
    std::vector<Vector2> polygon = FillPolygon(fill);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(polygon.size());
    const SDL_Color color = ToSdl(tint);
    // The polygon has v up, while pixels and texture rows run down, hence 1 - v in both.
    for (Vector2 uv : polygon)
        vertices.push_back({{p.x + uv.x * p.width, p.y + (1.0f - uv.y) * p.height}, color, {uv.x, 1.0f - uv.y}});
    std::vector<int> indices;
    // Splits the fan into triangles around point 0: four points give 0,1,2 and 0,2,3.
    for (size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    // The tint is already in the vertex colours, so the texture's own modulation goes back to
    // white.
    Tint(texture, Color::White());
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer2D::DrawRect(const RectF& rect, Color color) {
    if (!_renderer || color.a <= 0.0f) return;
    PixelRect p = ToPixels(rect);
    SDL_SetRenderDrawBlendMode(_renderer, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_FRect r{p.x, p.y, p.width, p.height};
    SDL_RenderFillRectF(_renderer, &r);
}

void SdlRenderer2D::DrawText(std::string_view text, const TextStyle& style, const RectF& box) {
    if (!_renderer || text.empty() || style.color.a <= 0.0f) return;
    // Text is rasterised at its final pixel size: 36 units at a scale of 0.5 give 18 pixels.
    const int pixelSize = static_cast<int>(std::lround(style.size * _scale));
    if (pixelSize < 1) return;
    std::vector<std::string_view> lines;
    // Splits at newlines and keeps empty lines, so a trailing newline adds one more line to the
    // height.
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const float lineHeight = static_cast<float>(Fonts::LineHeight(pixelSize, style.bold));
    const float total = lineHeight * static_cast<float>(lines.size());
    PixelRect p = ToPixels(box);
    // Relies on the declaration order of TextAlignment: Right is 5, which gives column 2 and row
    // 1. Reordering the enum would misplace text.
    const auto a = static_cast<int>(style.alignment);
    const int column = a % 3, row = a / 3;  // TopLeft..BottomRight in reading order
    // The box just positions the block; text larger than it is neither wrapped nor cut here, and
    // spills over.
    float y = row == 0 ? p.y : (row == 1 ? p.y + (p.height - total) * 0.5f : p.y + p.height - total);
    for (std::string_view lineText : lines) {
        TextTextureCache::Line line = _texts.Get(lineText, pixelSize, style.bold);
        if (line.texture) {
            float w = static_cast<float>(line.width);
            float x = column == 0 ? p.x : (column == 1 ? p.x + (p.width - w) * 0.5f : p.x + p.width - w);
            // Whole-pixel positions and the texture's own size copy the glyphs one to one, without
            // blurring.
            SDL_FRect rect{std::round(x), std::round(y), w, static_cast<float>(line.height)};
            Tint(line.texture, style.color);
            SDL_RenderCopyF(_renderer, line.texture, nullptr, &rect);
        }
        // Outside the check above, so a line without a texture still takes up its height.
        y += lineHeight;
    }
}

Vector2 SdlRenderer2D::MeasureText(std::string_view text, const TextStyle& style) {
    // At one pixel per canvas unit, the sizes come out in canvas units whatever the target.
    return Fonts::Measure(text, std::max(1, static_cast<int>(std::lround(style.size))), style.bold);
}

void SdlRenderer2D::PushClip(const RectF& rect) {
    // Intersecting with the current clip means a nested one can shrink the visible area but not
    // widen it.
    _clips.push_back(Intersect(_clips.back(), rect));
    if (_renderer) ApplyClip();
}

void SdlRenderer2D::PopClip() {
    // An extra PopClip leaves the canvas clip in place.
    if (_clips.size() > 1) _clips.pop_back();
    if (_renderer) ApplyClip();
}

}  // namespace engine
