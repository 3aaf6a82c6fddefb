#include "engine/render/SpriteTextureCache.h"

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kHeadroom = 1.1f;      // rasterise this much above the drawn size
constexpr float kSmallestShare = 0.7f;  // a texture serves down to this share of its size
constexpr float kLargestShare = 1.05f;  // and up to this much above it
constexpr float kMaxPixels = 4096.0f;
}  // namespace

SpriteTextureCache::~SpriteTextureCache() {
    for (auto& [id, entries] : _entries)
        for (auto& entry : entries) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SpriteTextureCache::Get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    const Vector2 natural = sprite.PixelSize();
    auto& entries = _entries[sprite.Id()];
    // A bitmap has one texture at its own size.
    const float wanted = sprite.IsVector() ? std::max(pixelWidth / natural.x, pixelHeight / natural.y) : 1.0f;
    Entry* best = nullptr;
    for (auto& entry : entries)
        if (!sprite.IsVector() ||
            (wanted >= entry.scale * kSmallestShare && wanted <= entry.scale * kLargestShare &&
             (!best || entry.scale < best->scale)))
            best = &entry;
    if (!best) {
        const float scale = sprite.IsVector()
                                ? std::min(wanted * kHeadroom, kMaxPixels / std::max(natural.x, natural.y))
                                : 1.0f;
        const int width = std::max(1, static_cast<int>(std::lround(natural.x * scale)));
        const int height = std::max(1, static_cast<int>(std::lround(natural.y * scale)));
        SDL_Surface* surface = sprite.Rasterise(width, height);
        ++_rasterisations;
        SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
        if (surface) SDL_FreeSurface(surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        } else {
            Log::Error("Cannot rasterise sprite {0}: {1}", sprite.AssetName(), SDL_GetError());
        }
        entries.push_back({scale, texture, _frame});
        best = &entries.back();
    }
    best->lastUsed = _frame;
    return best->texture;
}

void SpriteTextureCache::EndFrame() {
    ++_frame;
    if (_frame % 60 != 0) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        std::erase_if(it->second, [&](Entry& entry) {
            if (_frame - entry.lastUsed <= kKeepFrames) return false;
            SDL_DestroyTexture(entry.texture);
            return true;
        });
        it = it->second.empty() ? _entries.erase(it) : std::next(it);
    }
}

}  // namespace engine
