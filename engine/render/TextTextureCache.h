#pragma once
// Textures of single lines of text for one SDL renderer, keyed by (text, pixel size, bold). Lines are rasterised
// in white; the colour and alpha are applied when drawn, so a colour or fade tween rasterises nothing new.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextTextureCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;  // null for an empty line
        int width = 0;
        int height = 0;
    };

    explicit TextTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    Line Get(std::string_view line, int pixelSize, bool bold);
    // Ends a frame: lines not drawn for kKeepFrames frames are freed.
    void EndFrame();

    int Rasterisations() const { return _rasterisations; }

    static constexpr int kKeepFrames = 120;

private:
    struct Entry {
        Line line;
        uint64_t lastUsed = 0;
    };

    SDL_Renderer* _renderer;
    std::map<std::tuple<std::string, int, bool>, Entry, std::less<>> _entries;
    uint64_t _frame = 0;
    int _rasterisations = 0;
};

}  // namespace engine
