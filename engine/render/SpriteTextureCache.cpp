/*
 * Turns sprites into SDL textures and keeps them by sprite id, so that drawing a sprite again
 * rarely rasterises it. Get picks a texture near enough to the wanted size or has Rasterise add
 * one, and stamps it with the frame counter. EndFrame advances that counter, which both the
 * settling of sizes and the freeing of unused textures rely on, so it has to run once per frame.
 */
#include "engine/render/SpriteTextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The share is wanted width over texture width: a texture 100 wide serves widths 60 to 115.
constexpr float kSmallestShare = 0.6f;  // a texture serves, scaled, down to this share of its size
constexpr float kLargestShare = 1.15f;  // and up to this much above it
constexpr int kMaxPixels = 4096;
}  // namespace

// SDL frees a renderer's textures along with it, so the cache must go before its renderer does.
SpriteTextureCache::~SpriteTextureCache() {
    for (auto& [id, entry] : _entries)
        for (auto& t : entry.textures) SDL_DestroyTexture(t.texture);
}

SpriteTextureCache::Texture& SpriteTextureCache::Rasterise(const Sprite& sprite, Entry& entry, int width, int height) {
    SDL_Surface* surface = sprite.Rasterise(width, height);
    ++_rasterisations;
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        DrawRecorder::StampTexture(texture);
    } else {
        Log::Error("Cannot rasterise sprite {0}: {1}", sprite.AssetName(), SDL_GetError());
    }
    // A failure is stored too, as a null texture, so it is not retried and logged on each draw.
    // The returned reference holds only until the entry's vector next changes.
    entry.textures.push_back({width, height, texture, _frame});
    return entry.textures.back();
}

SDL_Texture* SpriteTextureCache::Get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    Entry& entry = _entries[sprite.Id()];
    if (!sprite.IsVector()) {
        // A bitmap has one texture at its own size.
        Texture& t = entry.textures.empty() ? Rasterise(sprite, entry, 0, 0) : entry.textures.front();
        t.lastUsed = _frame;
        return t.texture;
    }
    // SVGs rasterise at one scale for both axes; a stretched sprite is drawn from the larger one.
    const Vector2 natural = sprite.PixelSize();
    // A 100 x 50 sprite drawn 200 x 50 gets scale 2, hence a 200 x 100 texture.
    const float scale = std::min(std::max(pixelWidth / natural.x, pixelHeight / natural.y),
                                 static_cast<float>(kMaxPixels) / std::max(natural.x, natural.y));
    const int width = std::max(1, static_cast<int>(std::lround(natural.x * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(natural.y * scale)));
    if (width == entry.lastWidth && height == entry.lastHeight) {
        // Several draws within one frame count once.
        if (entry.lastFrame + 1 == _frame) ++entry.heldFrames;
    } else {
        entry.lastWidth = width;
        entry.lastHeight = height;
        entry.heldFrames = 0;
    }
    entry.lastFrame = _frame;

    Texture* best = nullptr;
    for (auto& t : entry.textures) {
        if (t.width == width && t.height == height) {
            best = &t;
            break;
        }
        const float share = static_cast<float>(width) / static_cast<float>(t.width);
        // Of the textures that serve, the narrowest wins.
        if (share >= kSmallestShare && share <= kLargestShare && (!best || t.width < best->width)) best = &t;
    }
    const bool exact = best && best->width == width && best->height == height;
    if (!best || (!exact && entry.heldFrames >= kSettleFrames)) best = &Rasterise(sprite, entry, width, height);
    best->lastUsed = _frame;
    return best->texture;
}

void SpriteTextureCache::EndFrame() {
    ++_frame;
    // Sweeping only each 60th frame means an unused texture goes after 301 to 360 frames.
    if (_frame % 60 != 0) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        std::erase_if(it->second.textures, [&](Texture& t) {
            if (_frame - t.lastUsed <= kKeepFrames) return false;
            SDL_DestroyTexture(t.texture);
            return true;
        });
        it = it->second.textures.empty() ? _entries.erase(it) : std::next(it);
    }
}

}  // namespace engine
