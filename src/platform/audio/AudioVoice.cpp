/*
 * Keeps one main playback and a list of one-shots on a shared device, and turns volume, mute and a
 * per-shot scale into mixer levels. Changing volume or mute pushes new levels to all the playbacks
 * held, while changing pitch stores a number that the next start reads to choose a chunk.
 * One-shots that have ended stay listed until another is started or a level is applied.
 */
#include "platform/audio/AudioVoice.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace ms {
namespace {

float Clamp01(float value) {
    // std::clamp would let a NaN through, so non-finite input, infinity included, becomes 0.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

AudioVoice::~AudioVoice() {
    Stop();
}

void AudioVoice::Play(std::shared_ptr<const AudioClip> clip, bool loop) {
    device_->Stop(main_);
    // Cleared before the null check, so a null clip does not leave the stopped sound's handle
    // behind.
    main_ = {};
    clip_ = std::move(clip);
    if (!clip_) return;
    main_ = device_->Start(clip_->ChunkForPitch(pitch_), loop, MixVolume(1.0f), false);
}

void AudioVoice::Stop() {
    device_->Stop(main_);
    main_ = {};
    for (const OneShot& shot : oneShots_) device_->Stop(shot.playback);
    oneShots_.clear();
}

bool AudioVoice::IsPlaying() const {
    return device_->IsPlaying(main_);
}

int AudioVoice::channel() const {
    return IsPlaying() ? main_.channel : -1;
}

void AudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    ForgetFinishedOneShots();
    const float scale = Clamp01(volumeScale);
    AudioDevice::Playback playback =
        device_->Start(clip->ChunkForPitch(pitch_), false, MixVolume(scale), true);
    // A negative channel means nothing started. The scale is kept because ApplyVolume recomputes
    // each shot's level from it.
    if (playback.channel >= 0) oneShots_.push_back({playback, scale});
}

void AudioVoice::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    ApplyVolume();
}

void AudioVoice::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, AudioClip::kMinPitch, AudioClip::kMaxPitch) : 1.0f;
}

void AudioVoice::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

int AudioVoice::MixVolume(float scale) const {
    if (mute_) return 0;
    // Volume 0.5 and scale 0.5 give 0.25 * 128 = 32.
    return static_cast<int>(std::lround(volume_ * scale * MIX_MAX_VOLUME));
}

void AudioVoice::ApplyVolume() {
    device_->SetVolume(main_, MixVolume(1.0f));
    ForgetFinishedOneShots();
    for (const OneShot& shot : oneShots_) device_->SetVolume(shot.playback, MixVolume(shot.scale));
}

void AudioVoice::ForgetFinishedOneShots() {
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(),
                       [this](const OneShot& shot) { return !device_->IsPlaying(shot.playback); }),
        oneShots_.end());
}

}  // namespace ms
