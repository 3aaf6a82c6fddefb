#include "engine/render/SpriteTextureCache.h"

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kStep = 1.189207f;  // 2^(1/4)
constexpr float kMaxPixels = 4096.0f;
}  // namespace

SpriteTextureCache::~SpriteTextureCache() {
    for (auto& [key, entry] : _entries) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SpriteTextureCache::Get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    const Vector2 natural = sprite.PixelSize();
    int step = 0;
    float scale = 1.0f;
    if (sprite.IsVector()) {
        float wanted = std::max(pixelWidth / natural.x, pixelHeight / natural.y);
        wanted = std::clamp(wanted, 1.0f / natural.y, kMaxPixels / std::max(natural.x, natural.y));
        step = static_cast<int>(std::ceil(std::log(wanted) / std::log(kStep) - 1e-4f));
        scale = std::pow(kStep, static_cast<float>(step));
    }
    auto key = std::make_pair(sprite.Id(), step);
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        int width = std::max(1, static_cast<int>(std::lround(natural.x * scale)));
        int height = std::max(1, static_cast<int>(std::lround(natural.y * scale)));
        SDL_Surface* surface = sprite.Rasterise(width, height);
        ++_rasterisations;
        SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
        if (surface) SDL_FreeSurface(surface);
        if (!texture) {
            Log::Error("Cannot rasterise sprite {0}: {1}", sprite.AssetName(), SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        it = _entries.emplace(key, Entry{texture, _frame}).first;
    }
    it->second.lastUsed = _frame;
    return it->second.texture;
}

void SpriteTextureCache::EndFrame() {
    ++_frame;
    if (_frame % 60 != 0) return;
    std::erase_if(_entries, [&](auto& item) {
        if (_frame - item.second.lastUsed <= kKeepFrames) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace engine
