#pragma once
// An instant-kill zone (lava, thorns, a crusher's face): the playing hero touching its
// trigger ends the run through the level controller's game over, unless the hero is in god
// mode with godObstacles Through. killEnemies also removes (deactivates) anything that
// takes damage; killAnything removes every other object that touches it.
//
// killAnything never removes the hero's object: a hero switched off without a game over
// would leave the run with nobody to play and no continue offer, so the hero always goes
// through the kill rule above.
#include "platform/scene/Component.h"

namespace ms {

class KillPlayerOnTouch : public Component {
    MS_COMPONENT(KillPlayerOnTouch, Component)
  public:
    bool killEnemies = false;
    bool killAnything = false;

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<KillPlayerOnTouch>& t);
};

}  // namespace ms
