#pragma once
// Renderer2D over an SDL renderer (a window's or an off-screen surface's). The canvas is letterboxed into the
// target's pixels; sprites and texts come from caches, rasterised at the size they are drawn. Without an SDL
// renderer (a headless run that takes no screenshot) it draws nothing and still measures texts.
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteTextureCache.h"
#include "engine/render/TextTextureCache.h"

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

namespace engine {

class DrawRecorder;

class SdlRenderer2D final : public Renderer2D {
public:
    explicit SdlRenderer2D(SDL_Renderer* renderer);
    ~SdlRenderer2D() override;

    // From now on each frame is recorded and only what changed since the last one is drawn, into a picture
    // kept in a texture of the target's pixel format (see DrawRecorder); ShowFrame puts it on the target.
    // Without texture targets the frames are drawn directly, as before.
    void DrawByDifference(uint32_t pixelFormat);
    // Puts the kept picture on the target when the last frame changed it (or always); false when nothing needs
    // showing. Drawing directly, every frame needs showing.
    bool ShowFrame(bool always);
    // The next frame redraws everything (the kept picture was lost).
    void RedrawAll();
    // Tiles the last frame redrew (-1 when drawing directly).
    int RedrawnTiles() const;

    // Clears the target to black (the letterbox bars) and the canvas to its background.
    void BeginFrame(Color canvasBackground);
    // Ages the caches.
    void EndFrame();

    void DrawSprite(const Sprite& sprite, const RectF& dest, Color tint, float rotationDegrees = 0.0f,
                    bool flipX = false, bool flipY = false) override;
    void DrawSpriteFilled(const Sprite& sprite, const RectF& dest, Color tint, const FillSettings& fill) override;
    void DrawRect(const RectF& rect, Color color) override;
    void DrawText(std::string_view text, const TextStyle& style, const RectF& box) override;
    Vector2 MeasureText(std::string_view text, const TextStyle& style) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;

    SDL_Renderer* Raw() const { return _renderer; }
    // Rasterisations since this renderer was made (an unchanged frame adds none).
    int SpriteRasterisations() const { return _sprites.Rasterisations(); }
    int TextRasterisations() const { return _texts.Rasterisations(); }

private:
    struct PixelRect {
        float x, y, width, height;  // top-left origin, y down
    };
    PixelRect ToPixels(const RectF& canvas) const;
    bool Visible(const PixelRect& rect, float rotationDegrees) const;
    void ApplyClip();
    void SetClip(const SDL_Rect* clip);
    void Clear(SDL_Color color);
    void Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend);
    void Copy(SDL_Texture* texture, const SDL_FRect& dest, SDL_Color tint, double angle, SDL_RendererFlip flip);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

    SDL_Renderer* _renderer;
    SpriteTextureCache _sprites;
    TextTextureCache _texts;
    float _scale = 1.0f;  // pixels per canvas unit
    float _originX = 0.0f, _originY = 0.0f;  // the canvas's top-left corner in pixels
    std::vector<RectF> _clips;  // canvas units; the first is the whole canvas
    std::unique_ptr<DrawRecorder> _recorder;
    // A fill's polygon and mesh, kept from call to call.
    std::vector<Vector2> _polygon;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    bool _frameChanged = false;
};

}  // namespace engine
