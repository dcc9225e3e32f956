#pragma once
// A world button of the main menu: locked (its Locked cover shown, its button disabled)
// while the saved "WorldReached" (default 1) is below its worldNumber.
#include "platform/scene/Component.h"

namespace ms {

class MainMenu_World : public Component {
    MS_COMPONENT(MainMenu_World, Component)
  public:
    int worldNumber = 1;
    Handle<GameObject> Locked;

    static int WorldReached();
    bool isLocked() const { return worldNumber > WorldReached(); }

    void Start() override;
    static void Reflect(TypeBuilder<MainMenu_World>& t);
};

}  // namespace ms
