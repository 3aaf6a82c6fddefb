#pragma once
// A sound by name: assets/audio/<name>.wav. Scenes name clips ("unlockSound": "unlock").
#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip final : public Asset {
public:
    // The named clip under the resources root, cached by path; null when there is no such file.
    static std::shared_ptr<const AudioClip> Load(const std::string& name);
    // Throws SceneDataError when the file is not a WAV file SDL can read.
    static std::shared_ptr<const AudioClip> FromFile(const std::filesystem::path& file);
    static void ClearCache();

    AudioClip(std::vector<uint8_t> bytes, float lengthSeconds);

    // Unique per loaded clip; the mixer keys its decoded sounds on it.
    uint64_t Id() const { return _id; }
    float Length() const { return _length; }
    const std::vector<uint8_t>& Bytes() const { return _bytes; }

private:
    uint64_t _id;
    std::vector<uint8_t> _bytes;
    float _length;
};

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static void Read(const Json& j, std::shared_ptr<const AudioClip>& v, FieldVisitor&);
    static Json Write(const std::shared_ptr<const AudioClip>& v, FieldVisitor&) {
        return v ? Json(v->AssetName()) : Json(nullptr);
    }
};

}  // namespace engine
