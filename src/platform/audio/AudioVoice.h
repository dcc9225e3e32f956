#pragma once
// One sound source: the low-level half of an audio-source component. It plays one clip at a time
// (Play), plus any number of fire-and-forget one-shots on free channels, with one volume, pitch
// and mute setting shared by all of them.
//
// - Volume (0..1) and mute apply at once to everything the voice is playing; a muted voice keeps
//   playing (and IsPlaying() stays true), it is only silent.
// - Pitch applies from the next Play() or PlayOneShot(); a sound already playing keeps its pitch.
// - IsPlaying() tells about the Play() sound only, not the one-shots.
// - Stop() and the destructor stop the Play() sound and the one-shots.
// - With the device closed, or when all channels are busy, calls do nothing; a one-shot then
//   takes the channel of the oldest one-shot instead (see AudioDevice::Start).
//
// The device must outlive the voice. Main thread only.
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace ms {

class AudioVoice {
  public:
    explicit AudioVoice(AudioDevice& device) : device_(&device) {}
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Stops the voice's current sound and starts `clip` from its beginning; an empty clip (or
    // none) leaves the voice silent.
    void Play(std::shared_ptr<const AudioClip> clip, bool loop);
    void Stop();
    bool IsPlaying() const;

    // Plays `clip` once at volume() * volumeScale, alongside whatever the voice plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    void SetVolume(float volume);
    float volume() const { return volume_; }
    // Clamped to [AudioClip::kMinPitch, AudioClip::kMaxPitch].
    void SetPitch(float pitch);
    float pitch() const { return pitch_; }
    void SetMute(bool mute);
    bool mute() const { return mute_; }

    // The clip of the last Play(), even after it ended; null before.
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // The mixer channel of the Play() sound while it plays, else -1 (for tests and the debug view).
    int channel() const;

  private:
    struct OneShot {
        AudioDevice::Playback playback;
        float scale;
    };

    int MixVolume(float scale) const;
    void ApplyVolume();
    void ForgetFinishedOneShots();

    AudioDevice* device_;
    std::shared_ptr<const AudioClip> clip_;
    AudioDevice::Playback main_;
    std::vector<OneShot> oneShots_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
};

}  // namespace ms
