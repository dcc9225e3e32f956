#pragma once
// Changes the level music when the player first enters its trigger area: the new clip
// plays looping on the music channel (keeping the music switch and a mute in force). It
// works once; entering again leaves the music as it is.
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace ms {

class ChangeGameMusic : public Component {
    MS_COMPONENT(ChangeGameMusic, Component)
  public:
    AudioClipRef gameMusic;

    bool isWorked() const { return isWorked_; }

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<ChangeGameMusic>& t);

  private:
    bool isWorked_ = false;
};

}  // namespace ms
