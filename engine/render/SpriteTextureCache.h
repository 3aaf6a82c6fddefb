#pragma once
// Textures of sprites for one SDL renderer. A vector sprite is rasterised a little above the size it is drawn
// and the texture serves while the drawn size stays between about 70% and 105% of it, so small changes of size
// reuse it and a sprite drawn at two sizes keeps two textures. Textures unused for a while are dropped.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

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

    static constexpr int kKeepFrames = 300;

private:
    struct Entry {
        float scale = 1.0f;  // of the sprite's natural size
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };

    SDL_Renderer* _renderer;
    std::map<uint64_t, std::vector<Entry>> _entries;  // by sprite id
    uint64_t _frame = 0;
    int _rasterisations = 0;
};

}  // namespace engine
