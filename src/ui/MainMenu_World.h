#pragma once
// A world button of the main menu: locked (its Locked cover shown, its button disabled)
// while the world reached is below its worldNumber. The world reached is the saved
// "WorldReached" (default 1, raised only by unlocking everything) or the world of the
// highest unlocked level (ten levels a world), whichever is further: finishing a world's
// last level opens the next world's card, not only its page of the level chooser.
#include "platform/scene/Component.h"

namespace ms {

class MainMenu_World : public Component {
    MS_COMPONENT(MainMenu_World, Component)
  public:
    static constexpr int kLevelsPerWorld = 10;

    int worldNumber = 1;
    Handle<GameObject> Locked;

    static int WorldReached();
    bool isLocked() const { return worldNumber > WorldReached(); }

    void Start() override;
    static void Reflect(TypeBuilder<MainMenu_World>& t);
};

}  // namespace ms
