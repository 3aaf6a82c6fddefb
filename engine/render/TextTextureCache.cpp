/*
 * Keeps a white texture for each line of text, size and weight drawn lately. Get looks the line
 * up, rasterises it on a miss and marks it used in the current frame; EndFrame advances the frame
 * and now and then frees the lines left unused.
 */
#include "engine/render/TextTextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Fonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace engine {

TextTextureCache::~TextTextureCache() {
    for (auto& [key, entry] : _entries)
        if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
}

TextTextureCache::Line TextTextureCache::Get(std::string_view text, int pixelSize, bool bold) {
    // The map's transparent comparison accepts a string_view key, so a hit allocates no string.
    auto it = _entries.find(std::make_tuple(text, pixelSize, bold));
    if (it == _entries.end()) {
        auto key = std::make_tuple(std::string(text), pixelSize, bold);
        Line line;
        if (!text.empty()) {
            ++_rasterisations;
            // The text is taken from the key because a string_view need not end in a null
            // character, which SDL_ttf needs.
            SDL_Surface* surface = TTF_RenderUTF8_Blended(Fonts::Get(pixelSize, bold), std::get<0>(key).c_str(),
                                                          SDL_Color{255, 255, 255, 255});
            if (surface) {
                line.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                DrawRecorder::StampTexture(line.texture);
                line.width = surface->w;
                line.height = surface->h;
                SDL_FreeSurface(surface);
            }
            if (!line.texture) Log::Error("Cannot render text \"{0}\": {1}", std::get<0>(key), SDL_GetError());
        }
        // Empty and failed lines are stored as well, with a null texture, so a failure is not
        // retried on each call.
        it = _entries.emplace(std::move(key), Entry{line, _frame}).first;
    }
    it->second.lastUsed = _frame;
    return it->second.line;
}

void TextTextureCache::EndFrame() {
    ++_frame;
    if (_frame % 60 != 0) return;
    std::erase_if(_entries, [&](auto& item) {
        if (_frame - item.second.lastUsed <= kKeepFrames) return false;
        if (item.second.line.texture) SDL_DestroyTexture(item.second.line.texture);
        return true;
    });
}

}  // namespace engine
