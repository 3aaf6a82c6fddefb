#pragma once
// Textures of sprites for one SDL renderer. A vector sprite is rasterised at the size it is drawn, rounded up to
// steps of about 19% (a quarter octave), so small size changes reuse the texture and a sprite drawn at two
// sizes keeps both. Textures unused for a while are dropped.
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Sprite;

class SpriteTextureCache {
public:
    explicit SpriteTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    // A texture to draw the sprite about this many pixels wide and high; null when it cannot be rasterised.
    SDL_Texture* Get(const Sprite& sprite, float pixelWidth, float pixelHeight);
    // Ends a frame: textures not drawn for kKeepFrames frames are freed.
    void EndFrame();

    int Rasterisations() const { return _rasterisations; }
    size_t Count() const { return _entries.size(); }

    static constexpr int kKeepFrames = 300;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };

    SDL_Renderer* _renderer;
    std::map<std::pair<uint64_t, int>, Entry> _entries;  // (sprite id, size step)
    uint64_t _frame = 0;
    int _rasterisations = 0;
};

}  // namespace engine
