#pragma once
// An animation clip, assets/animations/<name>.json:
// {
//   "length": 0.6, "loop": true,                        length defaults to the last key's time
//   "frameRate": 8, "frames": ["walk_1", "walk_2"],     shorthand: sprite frames on the animated object itself
//   "tracks": [
//     {"path": "Body/LegL", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 10]},
//                                                             {"time": 0.3, "value": [0, 0, -10]}]},
//     {"path": "", "property": "sprite", "keys": [{"time": 0, "sprite": "idle"}]}
//   ]
// }
// A track drives one property of the object at its path below the animated object ("" is the object itself):
// "position", "scale" and "rotation" (local; rotation as Euler degrees) blend linearly between keys, "sprite" (the
// object's SpriteRenderer) steps from key to key. Before the first key and after the last one the end key holds.
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationClip final : public Asset {
public:
    enum class Property { Position, Scale, Rotation, Sprite };
    struct Key {
        float time = 0.0f;
        Vector3 value{};
        std::shared_ptr<const engine::Sprite> sprite;
    };
    struct Track {
        std::string path;
        Property property = Property::Position;
        std::vector<Key> keys;  // sorted by time
    };

    AnimationClip(std::vector<Track> tracks, float length, bool loop);
    static std::shared_ptr<AnimationClip> Parse(const Json& json, const std::string& name);

    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<Track>& Tracks() const { return _tracks; }

    // A transform track's value at a time.
    static Vector3 ValueAt(const Track& track, float time);
    // A sprite track's sprite at a time.
    static const std::shared_ptr<const engine::Sprite>& SpriteAt(const Track& track, float time);

private:
    std::vector<Track> _tracks;
    float _length;
    bool _loop;
};

template <>
struct AssetTraits<AnimationClip> {
    static constexpr const char* folder = "animations";
    static std::shared_ptr<AnimationClip> Parse(const Json& json, const std::string& name) {
        return AnimationClip::Parse(json, name);
    }
};

}  // namespace engine
