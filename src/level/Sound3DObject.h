#pragma once
// Starts the looping sound of an object on its first frame, on the audio source already
// placed on the object (whose volume and looping come from the level data).
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace ms {

class Sound3DObject : public Component {
    MS_COMPONENT(Sound3DObject, Component)
  public:
    AudioClipRef loop3DSound;

    void Start() override;
    static void Reflect(TypeBuilder<Sound3DObject>& t);

  private:
    Handle<AudioSource> ascr_;
};

}  // namespace ms
