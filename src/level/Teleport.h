#pragma once
// A teleporter pair: two TeleportPoints stand on position1 and position2, and entering
// one sends the player to the other through the player's own transition (fade out, move,
// wait teleportTimer seconds, fade in).
#include "platform/audio/Audio.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class Teleport : public Component {
    MS_COMPONENT(Teleport, Component)
  public:
    Handle<GameObject> position1;
    Handle<GameObject> position2;
    float teleportTimer = 1.2f;  // seconds the player waits unseen at the destination
    AudioClipRef sound;

    // currentPos: the point the player entered. Anywhere but position1 sends the player to
    // position1, position1 itself to position2.
    void TeleportPlayer(Vec2 currentPos);

    static void Reflect(TypeBuilder<Teleport>& t);
};

}  // namespace ms
