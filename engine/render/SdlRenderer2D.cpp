/*
 * Turns drawing in canvas units into SDL calls in output pixels. BeginFrame works out the scale
 * and margins that ToPixels applies, so it has to come before any drawing; EndFrame ages the
 * texture caches. The SDL work goes through a few small wrappers, which call SDL at once or, after
 * DrawByDifference has made a recorder, hand the call to it. With a null renderer drawing does
 * nothing, yet measuring and the clip stack still work.
 */
#include "engine/render/SdlRenderer2D.h"

#include "engine/render/DrawRecorder.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Rectangles that do not meet give size zero, not a negative one: 0..100 and 150..200 give x 150,
// width 0.
RectF Intersect(const RectF& a, const RectF& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The filled part of a unit square (u right, v up) as a fan around its first point: a corner of the filled
// rectangle, or the centre of a radial fill. Written into points, which keeps its memory from call to call.
void FillPolygon(const FillSettings& fill, std::vector<Vector2>& points) {
    points.clear();
    float a = std::clamp(fill.amount, 0.0f, 1.0f);
    switch (fill.method) {
        case FillMethod::Horizontal: {
            // Origin 1 fills from the far end: an amount of 0.25 covers u from 0.75 to 1.
            float u0 = fill.origin == 1 ? 1.0f - a : 0.0f;
            points.insert(points.end(), {{u0, 0}, {u0 + a, 0}, {u0 + a, 1}, {u0, 1}});
            return;
        }
        case FillMethod::Vertical: {
            float v0 = fill.origin == 1 ? 1.0f - a : 0.0f;
            points.insert(points.end(), {{0, v0}, {1, v0}, {1, v0 + a}, {0, v0 + a}});
            return;
        }
        case FillMethod::Radial360: break;
    }
    static constexpr float kStartDegrees[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    float start = kStartDegrees[std::clamp(fill.origin, 0, 3)];
    float sweep = a * 360.0f * (fill.clockwise ? -1.0f : 1.0f);
    // Boundary points at the start, at every corner passed (four at most), and at the end: the chords then
    // follow the edges.
    std::array<float, 6> angles{};
    size_t count = 0;
    angles[count++] = start;
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    const size_t firstCorner = count;
    // Corners lie at 45 degrees plus multiples of 90. From the top, clockwise, amount 0.5: start
    // 90, sweep -180, range -90..90, corners -45 and 45. The count limit leaves room for the end
    // angle, and c > lo drops a corner that is itself an end point.
    for (float c = std::ceil((lo - 45.0f) / 90.0f) * 90.0f + 45.0f; c < hi && count < angles.size() - 1; c += 90.0f)
        if (c > lo) angles[count++] = c;
    // Corners were found in rising order, but a clockwise sweep meets them falling: 90, 45, -45,
    // -90 in that example.
    if (sweep < 0) std::reverse(angles.begin() + static_cast<std::ptrdiff_t>(firstCorner),
                                angles.begin() + static_cast<std::ptrdiff_t>(count));
    angles[count++] = start + sweep;
    points.push_back({0.5f, 0.5f});
    for (size_t i = 0; i < count; ++i) {
        float r = angles[i] * 3.14159265f / 180.0f;
        Vector2 d{std::cos(r), std::sin(r)};
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: 45 degrees gives (1, 1).
        float m = std::max(std::fabs(d.x), std::fabs(d.y));
        points.push_back({0.5f + d.x * 0.5f / m, 0.5f + d.y * 0.5f / m});
    }
}

}  // namespace

SdlRenderer2D::SdlRenderer2D(SDL_Renderer* renderer) : _renderer(renderer), _sprites(renderer), _texts(renderer) {
    const Vector2 ref = ReferenceSize();
    // The bottom clip is the whole canvas and is never popped, so _clips.back() is valid even
    // before the first frame.
    _clips.push_back({0.0f, 0.0f, ref.x, ref.y});
}

SdlRenderer2D::~SdlRenderer2D() = default;

void SdlRenderer2D::DrawByDifference(uint32_t pixelFormat) {
    if (!_recorder) _recorder = DrawRecorder::Create(_renderer, pixelFormat);
}

// Without a recorder the drawing has already gone to the renderer, so the answer is true; with
// one, an unchanged picture is skipped unless always is set.
bool SdlRenderer2D::ShowFrame(bool always) {
    if (!_recorder) return true;
    if (!_frameChanged && !always) return false;
    _recorder->ShowPicture();
    return true;
}

void SdlRenderer2D::RedrawAll() {
    if (_recorder) _recorder->Invalidate();
}

int SdlRenderer2D::RedrawnTiles() const { return _recorder ? _recorder->RedrawnTiles() : -1; }

// ---- the SDL calls: made at once, or recorded for the difference --------------------------------------------

void SdlRenderer2D::SetClip(const SDL_Rect* clip) {
    if (_recorder)
        _recorder->SetClip(clip);
    else
        SDL_RenderSetClipRect(_renderer, clip);
}

void SdlRenderer2D::Clear(SDL_Color color) {
    if (_recorder) {
        _recorder->Clear(color);
        return;
    }
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer2D::Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) {
    if (_recorder) {
        _recorder->FillRect(rect, color, blend);
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, blend);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(_renderer, &rect);
}

void SdlRenderer2D::Copy(SDL_Texture* texture, const SDL_FRect& dest, SDL_Color tint, double angle, SDL_RendererFlip flip) {
    if (_recorder) {
        _recorder->Copy(texture, dest, tint, angle, flip);
        return;
    }
    // The tint is state of the texture, and a cached texture may be drawn with different tints, so
    // it is set before each copy.
    ApplyTextureTint(texture, tint);
    if (angle == 0.0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(_renderer, texture, nullptr, &dest);
    else
        SDL_RenderCopyExF(_renderer, texture, nullptr, &dest, angle, nullptr, flip);
}

void SdlRenderer2D::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
    if (_recorder) {
        _recorder->Geometry(texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    ApplyTextureTint(texture, {255, 255, 255, 255});
    SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, indices, indexCount);
}

// ---- Renderer2D ------------------------------------------------------------------------------------------------

void SdlRenderer2D::BeginFrame(Color canvasBackground) {
    if (!_renderer) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    const Vector2 ref = ReferenceSize();
    // The smaller ratio fits the whole canvas, and the spare space is split evenly. A 1000x960
    // output gives scale 0.5, a canvas 540 pixels wide and _originX 230.
    _scale = std::min(static_cast<float>(width) / ref.x, static_cast<float>(height) / ref.y);
    _originX = (static_cast<float>(width) - ref.x * _scale) * 0.5f;
    _originY = (static_cast<float>(height) - ref.y * _scale) * 0.5f;
    _clips.resize(1);
    if (_recorder) _recorder->Begin();
    // Black covers the whole output, margins included; the background is then drawn within the
    // canvas clip and blends over the black if translucent.
    SetClip(nullptr);
    Clear({0, 0, 0, 255});
    ApplyClip();
    DrawRect(_clips.front(), canvasBackground);
}

void SdlRenderer2D::EndFrame() {
    // Before the caches age: the frame's textures are all still there.
    if (_recorder) _frameChanged = _recorder->Finish();
    _sprites.EndFrame();
    _texts.EndFrame();
}

SdlRenderer2D::PixelRect SdlRenderer2D::ToPixels(const RectF& c) const {
    const float top = ReferenceSize().y - (c.y + c.height);
    return {_originX + c.x * _scale, _originY + top * _scale, c.width * _scale, c.height * _scale};
}

bool SdlRenderer2D::Visible(const PixelRect& r, float rotationDegrees) const {
    PixelRect clip = ToPixels(_clips.back());
    // An empty clip lying inside the rectangle would pass the overlap test below.
    if (clip.width <= 0.0f || clip.height <= 0.0f) return false;
    float grow = 0.0f;
    // A turned corner reaches at most half the diagonal from the centre, so growing the shorter
    // side to that covers any angle: 100x20 grows by about 41 each way.
    if (rotationDegrees != 0.0f) grow = (std::hypot(r.width, r.height) - std::min(r.width, r.height)) * 0.5f;
    return r.x - grow < clip.x + clip.width && r.x + r.width + grow > clip.x && r.y - grow < clip.y + clip.height &&
           r.y + r.height + grow > clip.y;
}

void SdlRenderer2D::ApplyClip() {
    PixelRect p = ToPixels(_clips.back());
    // Rounded outwards so that pixels the clip only partly covers stay drawable: 10.3..20.2
    // becomes 10..21.
    int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
    int x1 = static_cast<int>(std::ceil(p.x + p.width)), y1 = static_cast<int>(std::ceil(p.y + p.height));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SetClip(&rect);
}

void SdlRenderer2D::DrawSprite(const Sprite& sprite, const RectF& dest, Color tint, float rotationDegrees, bool flipX,
                               bool flipY) {
    if (!_renderer || tint.a <= 0.0f) return;
    PixelRect p = ToPixels(dest);
    if (p.width < 0.5f || p.height < 0.5f || !Visible(p, rotationDegrees)) return;
    SDL_Texture* texture = _sprites.Get(sprite, p.width, p.height);
    if (!texture) return;
    SDL_FRect rect{p.x, p.y, p.width, p.height};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down target; the canvas turns counter-clockwise.
    Copy(texture, rect, ToSdl(tint), rotationDegrees == 0.0f ? 0.0 : -static_cast<double>(rotationDegrees),
         static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer2D::DrawSpriteFilled(const Sprite& sprite, const RectF& dest, Color tint, const FillSettings& fill) {
    if (!_renderer || tint.a <= 0.0f || fill.amount <= 0.0f) return;
    PixelRect p = ToPixels(dest);
    if (p.width < 0.5f || p.height < 0.5f || !Visible(p, 0.0f)) return;
    // Asks for the full size whatever the fill amount, so a changing amount does not ask for a new
    // size.
    SDL_Texture* texture = _sprites.Get(sprite, p.width, p.height);
    if (!texture) return;
    FillPolygon(fill, _polygon);
    _vertices.clear();
    const SDL_Color color = ToSdl(tint);
    // v runs up in the polygon, but pixels and texture rows run down, so it is flipped for both.
    for (Vector2 uv : _polygon)
        _vertices.push_back({{p.x + uv.x * p.width, p.y + (1.0f - uv.y) * p.height}, color, {uv.x, 1.0f - uv.y}});
    _indices.clear();
    // A fan from point 0: four points give triangles 0 1 2 and 0 2 3. Having the centre as point 0
    // lets a radial fill beyond 180 degrees work, though that shape is not convex.
    for (size_t i = 1; i + 1 < _vertices.size(); ++i) {
        _indices.push_back(0);
        _indices.push_back(static_cast<int>(i));
        _indices.push_back(static_cast<int>(i + 1));
    }
    Geometry(texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
             static_cast<int>(_indices.size()));
}

void SdlRenderer2D::DrawRect(const RectF& rect, Color color) {
    if (!_renderer || color.a <= 0.0f) return;
    PixelRect p = ToPixels(rect);
    Fill({p.x, p.y, p.width, p.height}, ToSdl(color), color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlRenderer2D::DrawText(std::string_view text, const TextStyle& style, const RectF& box) {
    if (!_renderer || text.empty() || style.color.a <= 0.0f) return;
    const int pixelSize = static_cast<int>(std::lround(style.size * _scale));
    if (pixelSize < 1) return;
    const float lineHeight = static_cast<float>(Fonts::LineHeight(pixelSize, style.bold));
    // A trailing newline counts as one more, empty line and so shifts centred and bottom-aligned
    // text up.
    const float total = lineHeight * static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    PixelRect p = ToPixels(box);
    const auto a = static_cast<int>(style.alignment);
    // Depends on the enum listing its values row by row: Right is 5, so column 2 and row 1.
    const int column = a % 3, row = a / 3;  // TopLeft..BottomRight in reading order
    float y = row == 0 ? p.y : (row == 1 ? p.y + (p.height - total) * 0.5f : p.y + p.height - total);
    for (size_t start = 0; start != std::string_view::npos;) {
        const size_t end = text.find('\n', start);
        const std::string_view lineText = text.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? end : end + 1;
        TextTextureCache::Line line = _texts.Get(lineText, pixelSize, style.bold);
        if (line.texture) {
            float w = static_cast<float>(line.width);
            float x = column == 0 ? p.x : (column == 1 ? p.x + (p.width - w) * 0.5f : p.x + p.width - w);
            // Whole-pixel positions keep the glyphs sharp, as the texture is copied at its own
            // size.
            SDL_FRect rect{std::round(x), std::round(y), w, static_cast<float>(line.height)};
            Copy(line.texture, rect, ToSdl(style.color), 0.0, SDL_FLIP_NONE);
        }
        y += lineHeight;
    }
}

Vector2 SdlRenderer2D::MeasureText(std::string_view text, const TextStyle& style) {
    // At one pixel per canvas unit, the sizes come out in canvas units whatever the target.
    return Fonts::Measure(text, std::max(1, static_cast<int>(std::lround(style.size))), style.bold);
}

// Intersecting with the current clip keeps a nested one from reaching outside its parent.
void SdlRenderer2D::PushClip(const RectF& rect) {
    _clips.push_back(Intersect(_clips.back(), rect));
    if (_renderer) ApplyClip();
}

void SdlRenderer2D::PopClip() {
    // A surplus pop leaves the canvas clip in place, which Visible and BeginFrame rely on.
    if (_clips.size() > 1) _clips.pop_back();
    if (_renderer) ApplyClip();
}

}  // namespace engine
