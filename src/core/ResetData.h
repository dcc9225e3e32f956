#pragma once
// The progress buttons of a settings menu: erase progress (a bought ad removal stays) or
// unlock every world and level. Both reload the active scene in the background so every
// screen shows the new values.
#include "platform/scene/Component.h"

namespace ms {

class SoundManager;

class ResetData : public Component {
    MS_COMPONENT(ResetData, Component)
  public:
    Handle<SoundManager> soundManager;  // found on the first frame

    void Reset();
    void UnlockAll();

    void Start() override;
    static void Reflect(TypeBuilder<ResetData>& t);

  private:
    void ReloadAndClick();
};

}  // namespace ms
