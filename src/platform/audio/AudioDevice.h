#pragma once
// The sound output: SDL_mixer at 44100 Hz, 16-bit stereo, with kMixChannels voices mixed at once.
// Music is not special: it is a looping voice like any other.
//
// Without a usable device (no driver, no sound card) Open() logs one warning and returns false;
// every other call then still works and stays silent, so the game never branches on sound.
// Headless runs use SDL's dummy driver, which opens like a real device and consumes samples in
// real time, so every call does its real work there too.
//
// One device per process (SDL_mixer is global). It must outlive every AudioVoice made on it and
// every clip it handed out is emptied when it closes. Main thread only.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioClip.h"

namespace ms {

class AudioDevice {
  public:
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kMixChannels = 64;
    static constexpr int kMaxVolume = 128;  // the mixer's full volume

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // `driver` ("dummy" for headless runs) is used only when SDL's audio is not started yet;
    // empty means SDL's own choice (SDL_AUDIODRIVER, then the best it finds).
    bool Open(std::string_view driver = {});
    void Close();
    bool isOpen() const { return open_; }

    // WAV or OGG, decoded once and cached by path. A missing or bad file gives one warning
    // naming it and an empty clip (cached as well, so it warns once).
    std::shared_ptr<const AudioClip> LoadClip(const std::filesystem::path& file);

    // Channels playing right now, whoever started them.
    int busyChannels() const;
    // One-shots cut short to make room for a newer sound, since the device opened.
    int stolenOneShots() const { return stolen_; }
    // The mixer volume (0..kMaxVolume) of `channel` while it plays, -1 when it is silent or
    // out of range: what the listener hears, for tests that check the volume rules.
    int channelVolume(int channel) const;

  private:
    friend class AudioVoice;

    // A sound started on a channel. The ticket tells it apart from whatever plays on that
    // channel after it ended, so a voice never stops or re-tunes someone else's sound.
    struct Playback {
        int channel = -1;
        std::uint64_t ticket = 0;
    };

    // volume: 0..MIX_MAX_VOLUME, set before the first sample is mixed. Empty when silent.
    // With every channel busy, a one-shot (fire and forget) takes the channel of the oldest
    // one-shot still sounding: a run faster than real time (headless) piles them up, as
    // the device plays in real time while the game's clock races ahead, and the newest
    // sound matters more than the tail of an old one. Only when every channel holds a
    // sound someone owns (a Play(), a loop) is the new sound dropped.
    Playback Start(Mix_Chunk* chunk, bool loop, int volume, bool oneShot);
    bool IsPlaying(const Playback& playback) const;
    void Stop(const Playback& playback);
    void SetVolume(const Playback& playback, int volume);
    bool Owns(const Playback& playback) const;

    bool open_ = false;
    int frequency_ = 0;
    std::uint16_t format_ = 0;  // SDL's audio format code
    int channels_ = 0;
    std::array<std::uint64_t, kMixChannels> tickets_{};
    std::array<bool, kMixChannels> oneShots_{};
    std::uint64_t nextTicket_ = 1;
    int nextChannel_ = 0;
    bool warnedBusy_ = false;
    int stolen_ = 0;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace ms
