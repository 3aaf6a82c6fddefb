/*
 * Plays clips on SDL_mixer channels and maps voice ids to them. Play decodes a clip's bytes into a
 * chunk kept until destruction, starts it on a free channel and records the new voice there; Stop
 * and IsPlaying search that record for the channel.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string error = Mix_GetError();
        // The destructor does not run when the constructor throws, so the subsystem is released
        // here, after the error text is copied.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(error);
    }
    Mix_AllocateChannels(kChannels);
    _channelVoice.assign(kChannels, 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels play straight from the chunks, so they are halted before the chunks are freed.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::Voice MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    auto it = _chunks.find(clip.Id());
    if (it == _chunks.end()) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) Log::Error("Cannot decode sound {0}: {1}", clip.AssetName(), Mix_GetError());
        // A failed decode is stored as null, so its error is logged once and later plays of the
        // clip return 0.
        it = _chunks.emplace(clip.Id(), chunk).first;
    }
    if (!it->second) return 0;
    const int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const Voice voice = _nextVoice++;
    _channelVoice[static_cast<size_t>(channel)] = voice;
    return voice;
}

int MixerAudioBackend::ChannelOf(Voice voice) const {
    if (voice == 0) return -1;
    // Reusing a channel overwrites its voice, so an old id is no longer found and cannot stop the
    // newer sound.
    auto it = std::find(_channelVoice.begin(), _channelVoice.end(), voice);
    return it == _channelVoice.end() ? -1 : static_cast<int>(it - _channelVoice.begin());
}

void MixerAudioBackend::Stop(Voice voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool MixerAudioBackend::IsPlaying(Voice voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
