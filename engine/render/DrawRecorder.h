#pragma once
// Draws a target's frames by difference. The renderer hands it each frame's SDL calls instead of making them; it
// hashes every call into the tiles of the target it covers, in draw order, and redraws into a picture it keeps
// (a target texture) only the tiles whose calls changed since the last frame, each clipped to the changed
// region. A frame whose calls are those of the last one draws nothing, and Finish() says so, so the window need
// not present it either. Inside a redrawn region the pixels are those a full redraw gives: every call that
// touches it is made again, in order, with the same state.
//
// A GPU clips a call to a region pixel for pixel (the scissor test), so there each region is drawn in place.
// SDL's software renderer rounds a scaled copy by where its clip starts, so there the calls that touch the
// changed regions are drawn into a second texture, those it would round drawn whole under their own clips only,
// and the regions are copied from it.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Sets a texture's modulation, only where it differs (the software renderer rebuilds its blitter on every set).
void ApplyTextureTint(SDL_Texture* texture, SDL_Color tint);

class DrawRecorder {
public:
    // The picture is kept in the pixel format of the target it is shown on, so a software renderer blends into it
    // exactly as into the target. Null when the SDL renderer cannot draw into textures (then draw directly).
    static std::unique_ptr<DrawRecorder> Create(SDL_Renderer* renderer, uint32_t pixelFormat);
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    // Starts a frame of the renderer's current output size.
    void Begin();
    // A null clip is the whole target.
    void SetClip(const SDL_Rect* clip);
    void Clear(SDL_Color color);
    void FillRect(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend);
    void Copy(SDL_Texture* texture, const SDL_FRect& dest, SDL_Color tint, double angle, SDL_RendererFlip flip);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    // Redraws the changed tiles into the picture; true when any changed. False also when no picture can be made.
    bool Finish();
    // The next frame redraws every tile (the picture was lost, or is of another size).
    void Invalidate() { _invalid = true; }
    // Copies the picture onto the renderer's current target (the window's back buffer).
    void ShowPicture();

    // Tiles redrawn by the last Finish (for tests and benchmarks).
    int RedrawnTiles() const { return _redrawnTiles; }

    // Gives each texture a number of its own, so a texture made where a freed one was reads as another.
    static void StampTexture(SDL_Texture* texture);

private:
    DrawRecorder(SDL_Renderer* renderer, uint32_t pixelFormat);

    enum class Kind : uint8_t { Clear, Fill, Copy, Geometry };
    struct Command {
        Kind kind;
        SDL_BlendMode blend;
        SDL_RendererFlip flip;
        SDL_Color color;
        SDL_Texture* texture;
        SDL_FRect rect;
        double angle;
        SDL_Rect clip;
        SDL_Rect bounds;  // the pixels it may touch, inside its clip
        int firstVertex, vertexCount, firstIndex, indexCount;
    };

    void Add(Command command, uint64_t hash);
    void Replay(const Command& command, const SDL_Rect& clip);
    void DrawRegionsInPlace();
    void DrawAsideAndCopy();
    static bool ClipsExactly(const Command& command);
    static bool EnsureTexture(SDL_Renderer* renderer, SDL_Texture*& texture, uint32_t pixelFormat, int width,
                              int height);

    SDL_Renderer* _renderer;
    uint32_t _pixelFormat;
    bool _software;
    SDL_Texture* _picture = nullptr;
    SDL_Texture* _aside = nullptr;  // software renderers only
    int _width = 0, _height = 0, _columns = 0, _rows = 0;
    bool _invalid = true;
    SDL_Rect _clip{};
    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<uint64_t> _tiles, _lastTiles;
    std::vector<SDL_Rect> _regions;
    SDL_Rect _replayClip{};  // the clip last set while replaying
    int _redrawnTiles = 0;
};

}  // namespace engine
