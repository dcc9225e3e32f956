#pragma once
// A decoded sound, loaded once per path through AudioDevice::LoadClip (WAV or OGG).
//
// A clip that failed to load, or that was loaded with no device open, is empty: it has a length
// of 0 and plays nothing, so callers never need to check before playing.
//
// Pitch is made by resampling: each pitch, rounded to 0.01, gets its own converted copy on
// first use, kept with the clip until the device closes (so at most one copy per step between
// kMinPitch and kMaxPitch; games use a handful). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace ms {

class AudioClip {
  public:
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 3.0f;

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    bool empty() const { return chunk_ == nullptr; }
    // Seconds at pitch 1; 0 for an empty clip.
    float length() const;

    // The samples to play at `pitch` (clamped to [kMinPitch, kMaxPitch], rounded to 0.01);
    // pitch 1 is the clip as loaded. Null for an empty clip.
    Mix_Chunk* ChunkForPitch(float pitch) const;

  private:
    friend class AudioDevice;

    // Takes ownership of `chunk` (may be null: an empty clip). The format is the device's.
    AudioClip(std::string path, Mix_Chunk* chunk, int frequency, std::uint16_t format, int channels);
    // The device is closing: every chunk goes, the clip reads as empty from now on.
    void Release();

    struct Pitched {
        int hundredths;
        std::vector<std::uint8_t> samples;  // owned here; the chunk only points at them
        Mix_Chunk* chunk;
    };

    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    int frequency_ = 0;
    std::uint16_t format_ = 0;  // SDL's audio format code
    int channels_ = 0;
    mutable std::vector<std::unique_ptr<Pitched>> pitched_;
    mutable bool warnedFormat_ = false;
};

}  // namespace ms
