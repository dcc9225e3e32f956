#pragma once
// The look of a checkpoint: the flag is down until the playing player first touches the
// checkpoint, then `raised` (the waving flag) replaces `lowered` and the sound manager's
// checkpoint sound plays. Storing the respawn point is the player's contact, not this.
#include "platform/scene/Component.h"

namespace ms {

class CheckpointFlag : public Component {
    MS_COMPONENT(CheckpointFlag, Component)
  public:
    Handle<GameObject> lowered;
    Handle<GameObject> raised;
    bool isRaised = false;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<CheckpointFlag>& t);

  private:
    void Show();
};

}  // namespace ms
