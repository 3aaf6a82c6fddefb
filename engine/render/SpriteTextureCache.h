#pragma once
// Textures of sprites for one SDL renderer. A vector sprite is rasterised at the pixel size it is drawn. While
// its drawn size changes (a zoom, a pop-in), a texture within about 87% to 167% of the new size serves, scaled;
// once the size has held for kSettleFrames frames it is rasterised at that size again, since unscaled copies are
// several times faster in the software renderer. Textures unused for a while are dropped.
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
    static constexpr int kSettleFrames = 3;

private:
    struct Texture {
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    struct Entry {
        std::vector<Texture> textures;
        int lastWidth = 0, lastHeight = 0;  // the size it was last drawn at
        uint64_t lastFrame = 0;
        int heldFrames = 0;  // consecutive frames at that size
    };
    Texture& Rasterise(const Sprite& sprite, Entry& entry, int width, int height);

    SDL_Renderer* _renderer;
    std::map<uint64_t, Entry> _entries;  // by sprite id
    uint64_t _frame = 1;
    int _rasterisations = 0;
};

}  // namespace engine
