/*
 * Turns WAV files into shared clips that hold the file's undecoded bytes and a length in seconds.
 * A clip name in a scene field goes through Load, which looks in a cache keyed by path and calls
 * FromFile on a miss. Each new clip takes the next id from one counter.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace engine {

namespace {

std::atomic<uint64_t> g_nextClipId{1};

std::map<std::filesystem::path, std::shared_ptr<const AudioClip>>& Cache() {
    static std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> cache;
    return cache;
}

}  // namespace

AudioClip::AudioClip(std::vector<uint8_t> bytes, float lengthSeconds)
    : _id(g_nextClipId++), _bytes(std::move(bytes)), _length(lengthSeconds) {}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneDataError(file.string() + ": cannot be read");
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // SDL reads the header and the samples without an audio device; the length follows from them.
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close rw, on failure too, so neither path frees it.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length))
        throw SceneDataError(file.string() + ": not a readable WAV file (" + SDL_GetError() + ")");
    SDL_FreeWAV(samples);
    // 44100 Hz, 2 channels and 16 bits give 44100 * 2 * 2 = 176400 bytes per second, so 352800
    // bytes of samples last 2 seconds.
    const double bytesPerSecond = double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    auto clip = std::make_shared<AudioClip>(std::move(bytes), static_cast<float>(length / bytesPerSecond));
    clip->SetAssetName(file.stem().string());
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& name) {
    const std::filesystem::path file = Resources::Root() / "audio" / (name + ".wav");
    if (auto it = Cache().find(file); it != Cache().end()) return it->second;
    // A miss is not cached, so a file added later is found by the next call.
    if (!std::filesystem::is_regular_file(file)) return nullptr;
    auto clip = FromFile(file);
    Cache()[file] = clip;
    return clip;
}

// Clips still held elsewhere live on through their shared_ptr; the next Load reads the file again
// and makes a separate clip with a new id.
void AudioClip::ClearCache() { Cache().clear(); }

void FieldCodec<std::shared_ptr<const AudioClip>>::Read(const Json& j, std::shared_ptr<const AudioClip>& v,
                                                        FieldVisitor&) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    detail::ExpectType(j, j.is_string(), "an audio clip name");
    auto name = j.get<std::string>();
    v = AudioClip::Load(name);
    if (!v) throw std::invalid_argument("no audio clip '" + name + "'");
}

}  // namespace engine
