/*
 * Opens fonts on first use, keeps them in one shared store by size and weight, and measures text
 * with them. Get also starts SDL_ttf when needed, and LineHeight and Measure go through it. The
 * store owns the fonts: callers must not close them, and SetDirectory invalidates pointers handed
 * out earlier.
 */
#include "engine/render/Fonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

struct FontStore {
    std::filesystem::path directory = NIBBOLT_FONT_DIR;
    std::map<std::pair<int, bool>, TTF_Font*> open;

    ~FontStore() { CloseAll(); }
    void CloseAll() {
        for (auto& [key, font] : open) TTF_CloseFont(font);
        open.clear();
    }
};

FontStore& Store() {
    static FontStore store;
    return store;
}

}  // namespace

void Fonts::SetDirectory(std::filesystem::path directory) {
    // The map's key does not include the folder, so fonts left open would still be served from the
    // old one.
    Store().CloseAll();
    Store().directory = std::move(directory);
}

const std::filesystem::path& Fonts::Directory() { return Store().directory; }

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    pixelSize = std::max(pixelSize, 1);
    auto& store = Store();
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = store.open.find(key); it != store.open.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    auto file = store.directory / (bold ? kBoldFile : kRegularFile);
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    // Throwing before emplace keeps a failed open out of the store, so the next call tries again.
    if (!font) throw std::runtime_error("Cannot open font " + file.string() + ": " + TTF_GetError());
    store.open.emplace(key, font);
    return font;
}

int Fonts::LineHeight(int pixelSize, bool bold) { return TTF_FontLineSkip(Get(pixelSize, bold)); }

Vector2 Fonts::Measure(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    int widest = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        // SDL_ttf needs a null-terminated string, which a string_view does not promise, hence the
        // copy.
        std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        widest = std::max(widest, w);
        // Empty lines count too: "" is one line high and "a\n" is two.
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font))};
}

}  // namespace engine
