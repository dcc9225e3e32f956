#pragma once
// The game-over panel: its retry button restarts the level through the level controller.
#include "platform/scene/Component.h"

namespace ms {

class Text;

class Menu_Gameover : public Component {
    MS_COMPONENT(Menu_Gameover, Component)
  public:
    Handle<Text> attemptTxt;  // not written

    void TryAgain();
    static void Reflect(TypeBuilder<Menu_Gameover>& t);
};

}  // namespace ms
