#pragma once
// A picture by name: assets/sprites/<name>.svg (rasterised at the size it is drawn) or <name>.png, with an
// optional <name>.json beside it: {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "size": [w, h]}. Its size in world
// units is its natural pixel size over pixels-per-unit unless "size" sets it; the pivot is the point, in 0..1 of
// its width and height from the bottom-left, that sits on its transform's position.
#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// The optional <name>.json beside a sprite file.
struct SpriteSettings {
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};
    std::optional<Vector2> size;  // world units; overrides the natural size
    void VisitFields(FieldVisitor& v) {
        v.Field("pixelsPerUnit", pixelsPerUnit);
        v.Field("pivot", pivot);
        v.Field("size", size);
    }
};

class Sprite final : public Asset {
public:

    // The named sprite under the resources root, cached by path; null when neither file exists.
    static std::shared_ptr<const Sprite> Load(const std::string& name);
    // A sprite from any .svg or .png file (tests, benchmarks); throws SceneDataError when it cannot be read.
    static std::shared_ptr<const Sprite> FromFile(const std::filesystem::path& file, SpriteSettings settings = {});
    static void ClearCache();

    Sprite(std::vector<uint8_t> bytes, bool vector, Vector2 pixelSize, SpriteSettings settings);

    // Unique per loaded sprite; render caches key on it.
    uint64_t Id() const { return _id; }
    bool IsVector() const { return _vector; }
    Vector2 PixelSize() const { return _pixelSize; }
    Vector2 Size() const;
    Vector2 Pivot() const { return _settings.pivot; }

    // A new surface (the caller frees it): an SVG at width x height pixels, a PNG at its own size.
    SDL_Surface* Rasterise(int width, int height) const;

private:
    uint64_t _id;
    std::vector<uint8_t> _bytes;
    bool _vector;
    Vector2 _pixelSize;
    SpriteSettings _settings;
};

// Sprite fields in scene data name the sprite ("sprite": "shelf_wood").
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static void Read(const Json& j, std::shared_ptr<const Sprite>& v, FieldVisitor&);
    static Json Write(const std::shared_ptr<const Sprite>& v, FieldVisitor&) {
        return v ? Json(v->AssetName()) : Json(nullptr);
    }
};

}  // namespace engine
