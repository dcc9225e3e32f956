#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/log/Log.h"

namespace ms {

static_assert(AudioDevice::kMaxVolume == MIX_MAX_VOLUME);

namespace {

// About 23 ms at 44100 Hz: short enough for a jump sound to feel attached to the press.
constexpr int kBufferFrames = 1024;

}  // namespace

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(std::string_view driver) {
    if (open_) return true;
    // SDL_mixer is one per process; a second device would share and then close its state.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        Log::Error("audio: a device is already open in this process; this one stays silent");
        return false;
    }
    if (!driver.empty() && SDL_WasInit(SDL_INIT_AUDIO) == 0)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, std::string(driver).c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio driver (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("audio: OGG decoding is unavailable (") + Mix_GetError() +
                     "); OGG clips stay silent");
    // No format changes allowed: SDL converts for the hardware, and every chunk has one known
    // layout that pitch resampling can rely on.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) != 0) {
        Log::Warning(std::string("audio: cannot open an output device (") + Mix_GetError() +
                     "); the game runs silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    tickets_.fill(0);
    oneShots_.fill(false);
    nextChannel_ = 0;
    warnedBusy_ = false;
    stolen_ = 0;
    open_ = true;
    const char* name = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("audio: opened driver '") + (name ? name : "?") + "' at " +
              std::to_string(frequency_) + " Hz, " + std::to_string(channels_) + " output channels, " +
              std::to_string(kMixChannels) + " voices");
    return true;
}

void AudioDevice::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Voices may still hold clips; emptying them here keeps their chunks from outliving the mixer.
    for (auto& [path, clip] : clips_) clip->Release();
    clips_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    tickets_.fill(0);
    open_ = false;
}

std::shared_ptr<const AudioClip> AudioDevice::LoadClip(const std::filesystem::path& file) {
    const std::string key = file.lexically_normal().generic_string();
    if (!open_) return std::shared_ptr<AudioClip>(new AudioClip(key, nullptr, 0, 0, 0));
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) {
        Log::Warning("audio clip '" + key + "': cannot load (" + Mix_GetError() + "); it plays nothing");
    } else if (chunk->alen < static_cast<Uint32>(frequency_ / 1000) * 4u) {
        // A header with its data cut off decodes to nothing, or, through SDL's resampler, to
        // a few frames of padding; under a millisecond is no sound: say so, play nothing.
        Log::Warning("audio clip '" + key + "': holds no samples; it plays nothing");
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(key, chunk, frequency_, format_, channels_));
    clips_.emplace(key, clip);
    return clip;
}

int AudioDevice::busyChannels() const {
    return open_ ? Mix_Playing(-1) : 0;
}

int AudioDevice::channelVolume(int channel) const {
    if (!open_ || channel < 0 || channel >= kMixChannels || !Mix_Playing(channel)) return -1;
    return Mix_Volume(channel, -1);
}

AudioDevice::Playback AudioDevice::Start(Mix_Chunk* chunk, bool loop, int volume, bool oneShot) {
    if (!open_ || !chunk) return {};
    // Picking the channel ourselves lets its volume be set before the mixer thread sees the
    // chunk; playing on "any channel" would sound the first buffer at the last user's volume.
    int channel = -1;
    for (int n = 0; n < kMixChannels && channel < 0; ++n) {
        const int candidate = (nextChannel_ + n) % kMixChannels;
        if (!Mix_Playing(candidate)) channel = candidate;
    }
    if (channel < 0 && oneShot) {
        // Tickets grow with every start: the smallest is the oldest.
        for (int c = 0; c < kMixChannels; ++c)
            if (oneShots_[static_cast<size_t>(c)] &&
                (channel < 0 || tickets_[static_cast<size_t>(c)] < tickets_[static_cast<size_t>(channel)]))
                channel = c;
        if (channel >= 0) {
            Mix_HaltChannel(channel);
            ++stolen_;
        }
    }
    if (channel < 0) {
        if (!warnedBusy_)
            Log::Warning("audio: all " + std::to_string(kMixChannels) +
                         " voices are busy; sounds are dropped until one is free");
        warnedBusy_ = true;
        return {};
    }
    Mix_Volume(channel, volume);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("audio: cannot play a sound (") + Mix_GetError() + ")");
        return {};
    }
    nextChannel_ = (channel + 1) % kMixChannels;
    tickets_[static_cast<size_t>(channel)] = nextTicket_++;
    oneShots_[static_cast<size_t>(channel)] = oneShot && !loop;
    return {channel, tickets_[static_cast<size_t>(channel)]};
}

bool AudioDevice::Owns(const Playback& playback) const {
    return open_ && playback.channel >= 0 && playback.channel < kMixChannels &&
           tickets_[static_cast<size_t>(playback.channel)] == playback.ticket;
}

bool AudioDevice::IsPlaying(const Playback& playback) const {
    return Owns(playback) && Mix_Playing(playback.channel) != 0;
}

void AudioDevice::Stop(const Playback& playback) {
    if (IsPlaying(playback)) Mix_HaltChannel(playback.channel);
}

void AudioDevice::SetVolume(const Playback& playback, int volume) {
    if (IsPlaying(playback)) Mix_Volume(playback.channel, volume);
}

}  // namespace ms
