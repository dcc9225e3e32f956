#pragma once
// A sound player on a scene object: a clip, looping, volume 0..1, pitch, mute, and
// fire-and-forget one-shots at a volume. Many sources play at once. It stops when it
// turns off.
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class AudioVoice;

class AudioSource : public Component {
    MS_COMPONENT(AudioSource, Component)
  public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    AudioSource();
    ~AudioSource() override;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    bool isPlaying() const;
    // Volume, pitch and mute written to the fields take effect in the next frame's
    // LateUpdate; call Apply() to have them at once.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<AudioSource>& t);

  private:
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace ms
