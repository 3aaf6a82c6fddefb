/*
 * Finds a named sprite's file, works out its natural size and pivot, and keeps the undecoded bytes
 * for later. Load runs the whole path: cache, manifest pivot, the sprite's own settings file, then
 * FromFile, which takes the size from the SVG or PNG header. Pixels are made on request in
 * Rasterise. The sprite cache and the manifest pivots are process-wide, and ClearCache resets
 * both.
 */
#include "engine/render/Sprite.h"

#include <SDL2/SDL_image.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

// Ids count up and are not reused, so a render cache keyed by id cannot mistake a reloaded sprite
// for the one it replaced.
std::atomic<uint64_t> g_nextSpriteId{1};

// The key includes the resources root, so the same name under another root gets its own entry. The
// shared pointers keep loaded sprites alive until ClearCache.
std::map<std::filesystem::path, std::shared_ptr<const Sprite>>& Cache() {
    static std::map<std::filesystem::path, std::shared_ptr<const Sprite>> cache;
    return cache;
}

// The art's manifest (sprites/manifest.json) gives every sprite's pivot: {"sprites": [{"file": "floor/shelf.svg",
// "pivot": [0.5, 0.1]}, ...]}. Read once per resources root.
struct ManifestPivots {
    std::optional<std::filesystem::path> readFrom;
    std::map<std::string, Vector2> pivots;
};
ManifestPivots& Manifest() {
    static ManifestPivots manifest;
    return manifest;
}

std::optional<Vector2> ManifestPivot(const std::string& file) {
    auto& [readFrom, pivots] = Manifest();
    // An empty readFrom differs from any root, so this also covers the first call and the one
    // after ClearCache. Old pivots must go when the root changes, since their keys do not hold the
    // root.
    if (readFrom != Resources::Root()) {
        readFrom = Resources::Root();
        pivots.clear();
        if (Resources::Exists("sprites/manifest.json")) {
            Json manifest = Resources::LoadJson("sprites/manifest.json");
            for (const auto& entry : manifest.value("sprites", Json::array())) {
                if (!entry.contains("file") || !entry.contains("pivot")) continue;
                const Json& pivot = entry["pivot"];
                if (!pivot.is_array() || pivot.size() != 2)
                    throw SceneDataError("sprites/manifest.json: " + entry["file"].get<std::string>() + ": bad pivot");
                pivots[entry["file"].get<std::string>()] = {pivot[0].get<float>(), pivot[1].get<float>()};
            }
        }
    }
    auto it = pivots.find(file);
    return it == pivots.end() ? std::nullopt : std::optional<Vector2>(it->second);
}

// Binary mode keeps Windows from translating line ends, which would corrupt a PNG.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneDataError(file.string() + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A number attribute of the root <svg> element ("width", "height"); units other than px are not supported.
std::optional<float> SvgNumber(std::string_view tag, std::string_view name) {
    // Skips matches inside longer names: in stroke-width="2" a hyphen comes before "width", so the
    // search moves on.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        size_t eq = at + name.size();
        if (!wordStart || eq + 1 >= tag.size() || tag[eq] != '=') continue;
        char quote = tag[eq + 1];
        size_t end = tag.find(quote, eq + 2);
        if (end == std::string_view::npos) return std::nullopt;
        std::string value(tag.substr(eq + 2, end - eq - 2));
        // A percentage gives no size in pixels; without a number SvgSize falls back to the
        // viewBox.
        if (value.find('%') != std::string::npos) return std::nullopt;
        char* rest = nullptr;
        float number = std::strtof(value.c_str(), &rest);
        return rest != value.c_str() && number > 0.0f ? std::optional<float>(number) : std::nullopt;
    }
    return std::nullopt;
}

Vector2 SvgSize(const std::vector<uint8_t>& bytes, const std::string& where) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t open = text.find("<svg");
    size_t close = open == std::string_view::npos ? open : text.find('>', open);
    if (close == std::string_view::npos) throw SceneDataError(where + ": no <svg> element");
    std::string_view tag = text.substr(open, close - open);
    auto width = SvgNumber(tag, "width");
    auto height = SvgNumber(tag, "height");
    if (width && height) return {*width, *height};
    size_t box = tag.find("viewBox=");
    if (box != std::string_view::npos && box + 9 < tag.size()) {
        // The opening quote is at box + 8 and the values run up to its match: viewBox="0 0 64 32"
        // yields 64 by 32. Spaces and commas both separate the numbers.
        std::string values(tag.substr(box + 9, tag.find(tag[box + 8], box + 9) - box - 9));
        float x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(values.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &w, &h) == 4 && w > 0 && h > 0)
            return {w, h};
    }
    throw SceneDataError(where + ": the <svg> element has no width and height nor a viewBox");
}

Vector2 PngSize(const std::vector<uint8_t>& bytes, const std::string& where) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes and the first chunk's length and type another 8, so the width
    // sits at 16 and the height at 20, each a 4-byte big-endian number; hence at least 24 bytes.
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        throw SceneDataError(where + ": not a PNG file");
    auto word = [&](size_t at) {
        return static_cast<float>((uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
                                  (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]));
    };
    return {word(16), word(20)};
}

}  // namespace

Sprite::Sprite(std::vector<uint8_t> bytes, bool vector, Vector2 pixelSize, SpriteSettings settings)
    : _id(g_nextSpriteId++), _bytes(std::move(bytes)), _vector(vector), _pixelSize(pixelSize), _settings(settings) {
    // Written as a negation so that NaN is refused too; Size divides by this value.
    if (!(_settings.pixelsPerUnit > 0.0f)) throw SceneDataError("pixelsPerUnit must be above 0");
}

// 200 x 100 pixels at 100 per unit come out as 2 x 1 world units.
Vector2 Sprite::Size() const {
    return _settings.size ? *_settings.size : _pixelSize / _settings.pixelsPerUnit;
}

std::shared_ptr<const Sprite> Sprite::FromFile(const std::filesystem::path& file, SpriteSettings settings,
                                              const std::string& assetName) {
    auto bytes = ReadBytes(file);
    bool vector = file.extension() == ".svg";
    Vector2 size = vector ? SvgSize(bytes, file.string()) : PngSize(bytes, file.string());
    auto sprite = std::make_shared<Sprite>(std::move(bytes), vector, size, settings);
    // Named as scenes name it ("ui/button_blue"), so copies and saved scenes find it again.
    sprite->SetAssetName(assetName.empty() ? file.stem().string() : assetName);
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::Load(const std::string& name) {
    const std::filesystem::path folder = Resources::Root() / "sprites";
    // An SVG wins over a PNG of the same name. A missing file is not cached, so it is looked for
    // again on the next call.
    std::filesystem::path file = folder / (name + ".svg");
    if (!std::filesystem::is_regular_file(file)) file = folder / (name + ".png");
    if (!std::filesystem::is_regular_file(file)) return nullptr;
    if (auto it = Cache().find(file); it != Cache().end()) return it->second;

    SpriteSettings settings;
    // The manifest's pivot goes in first so that one in the sprite's own settings file replaces
    // it. generic_string gives forward slashes, as the manifest's file names use.
    if (auto pivot = ManifestPivot(std::filesystem::relative(file, folder).generic_string())) settings.pivot = *pivot;
    const std::string settingsPath = "sprites/" + name + ".json";
    if (Resources::Exists(settingsPath)) {
        Json json = Resources::LoadJson(settingsPath);
        FieldVisitor visitor(FieldVisitor::Mode::Read, json, nullptr, settingsPath);
        settings.VisitFields(visitor);
        visitor.CheckNoUnknownFields();
    }
    std::shared_ptr<const Sprite> sprite;
    try {
        sprite = FromFile(file, settings, name);
    } catch (const SceneDataError& e) {
        throw SceneDataError("sprites/" + name + ": " + e.what());
    }
    // Reached only on success, so a sprite that failed to load is tried again next time.
    Cache()[file] = sprite;
    return sprite;
}

// Sprites still held elsewhere live on. Loading a name again makes a new sprite with a new id, so
// textures cached for the old one do not serve it.
void Sprite::ClearCache() {
    Cache().clear();
    Manifest().readFrom.reset();
}

SDL_Surface* Sprite::Rasterise(int width, int height) const {
    // SDL reads _bytes in place without copying. Neither loader closes the stream (the 0 tells
    // IMG_Load_RW not to), so it is closed by hand below. The result is null when decoding fails.
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    SDL_Surface* surface = _vector ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return surface;
}

void FieldCodec<std::shared_ptr<const Sprite>>::Read(const Json& j, std::shared_ptr<const Sprite>& v, FieldVisitor&) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    detail::ExpectType(j, j.is_string(), "a sprite name");
    auto name = j.get<std::string>();
    v = Sprite::Load(name);
    if (!v) throw std::invalid_argument("no sprite '" + name + "'");
}

}  // namespace engine
