#pragma once
// The HUD's god-mode button: shown only while the player has god items in store, with
// their count. Active (the button) spends one and starts the player's god mode, unless it
// is already on. The player is the level controller's; its field "GodMode" is read and its
// operation "InitGodmode" called by name. Put this on an object that stays active (the
// button is a child it shows and hides).
#include "platform/scene/Component.h"

namespace ms {

class Text;

class GodActiveUI : public Component {
    MS_COMPONENT(GodActiveUI, Component)
  public:
    Handle<Text> godLeftTxt;
    Handle<GameObject> godBtn;

    void Active();

    void Update() override;
    static void Reflect(TypeBuilder<GodActiveUI>& t);

  private:
    int shown_ = -1;
};

}  // namespace ms
