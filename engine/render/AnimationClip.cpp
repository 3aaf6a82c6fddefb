/*
 * Builds keyframe tracks from a clip's JSON and samples them at a given time. Parse takes the
 * frames shorthand, the tracks list or both, and throws on input it cannot use. ValueAt and
 * SpriteAt share KeyBefore, which relies on what Parse ensures: at least one key per track, sorted
 * by time.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

AnimationClip::Property PropertyNamed(const std::string& name) {
    if (name == "position") return AnimationClip::Property::Position;
    if (name == "scale") return AnimationClip::Property::Scale;
    if (name == "rotation") return AnimationClip::Property::Rotation;
    if (name == "sprite") return AnimationClip::Property::Sprite;
    throw std::invalid_argument("unknown property '" + name + "'");
}

std::shared_ptr<const Sprite> RequireSprite(const std::string& name) {
    auto sprite = Sprite::Load(name);
    if (!sprite) throw std::invalid_argument("no sprite '" + name + "'");
    return sprite;
}

AnimationClip::Key ParseKey(const Json& j, AnimationClip::Property property) {
    if (!j.is_object() || !j.contains("time")) throw std::invalid_argument("a key needs a \"time\"");
    AnimationClip::Key key;
    key.time = j.at("time").get<float>();
    if (property == AnimationClip::Property::Sprite) {
        key.sprite = RequireSprite(j.at("sprite").get<std::string>());
    } else {
        const Json& v = j.at("value");
        if (!v.is_array() || v.size() != 3) throw std::invalid_argument("a key's \"value\" is [x, y, z]");
        key.value = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    return key;
}

// Index of the last key at or before time (0 before the first).
size_t KeyBefore(const AnimationClip::Track& track, float time) {
    // upper_bound finds the first key later than time, so the one before it is wanted. Keys at 0,
    // 0.3 and 0.6 with time 0.3 give index 1; of keys with equal times the last one wins.
    auto after = std::upper_bound(track.keys.begin(), track.keys.end(), time,
                                  [](float t, const AnimationClip::Key& k) { return t < k.time; });
    return after == track.keys.begin() ? 0 : static_cast<size_t>(after - track.keys.begin()) - 1;
}

}  // namespace

AnimationClip::AnimationClip(std::vector<Track> tracks, float length, bool loop)
    : _tracks(std::move(tracks)), _length(length), _loop(loop) {}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const Json& json, const std::string&) {
    for (const auto& [member, value] : json.items())
        if (member != "length" && member != "loop" && member != "frameRate" && member != "frames" && member != "tracks")
            throw std::invalid_argument("unknown member '" + member + "'");
    std::vector<Track> tracks;
    float lastKey = 0.0f;
    if (json.contains("frames")) {
        const float rate = json.value("frameRate", 12.0f);
        if (!(rate > 0.0f)) throw std::invalid_argument("frameRate must be above 0");
        Track frames{"", Property::Sprite, {}};
        const Json& names = json.at("frames");
        if (!names.is_array() || names.empty()) throw std::invalid_argument("\"frames\" is a list of sprite names");
        // Frame i starts at i / rate: two names at rate 8 get keys at 0 and 0.125, and lastKey
        // becomes 0.25.
        for (size_t i = 0; i < names.size(); ++i)
            frames.keys.push_back({static_cast<float>(i) / rate, {}, RequireSprite(names[i].get<std::string>())});
        lastKey = static_cast<float>(names.size()) / rate;  // the last frame shows for a whole frame too
        tracks.push_back(std::move(frames));
    }
    for (const Json& t : json.value("tracks", Json::array())) {
        Track track{t.value("path", std::string()), PropertyNamed(t.at("property").get<std::string>()), {}};
        for (const Json& k : t.at("keys")) track.keys.push_back(ParseKey(k, track.property));
        if (track.keys.empty()) throw std::invalid_argument("a track needs at least one key");
        // Stable, so keys with equal times stay in file order. Two keys at one time therefore make
        // a jump: values blend towards the first and go on from the second.
        std::stable_sort(track.keys.begin(), track.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        lastKey = std::max(lastKey, track.keys.back().time);
        tracks.push_back(std::move(track));
    }
    // An explicit length may be shorter than the last key; ClipPlayer then wraps or stops before
    // it gets there.
    const float length = json.value("length", lastKey);
    return std::make_shared<AnimationClip>(std::move(tracks), length, json.value("loop", false));
}

Vector3 AnimationClip::ValueAt(const Track& track, float time) {
    const size_t i = KeyBefore(track, time);
    const Key& a = track.keys[i];
    // KeyBefore also gives 0 before the first key, so time <= a.time holds the first value there.
    // Past this line a.time < time < b.time, so the division below cannot be by zero. Values 10 at
    // 0 and -10 at 0.3 give 0 at time 0.15.
    if (i + 1 >= track.keys.size() || time <= a.time) return a.value;
    const Key& b = track.keys[i + 1];
    return Vector3::Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

// The reference points into the track's own key, so it lives only as long as the track.
const std::shared_ptr<const Sprite>& AnimationClip::SpriteAt(const Track& track, float time) {
    return track.keys[KeyBefore(track, time)].sprite;
}

}  // namespace engine
