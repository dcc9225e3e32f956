#pragma once
// Keeps a sprite turned toward the player by its x flip: with the art facing right
// (isFacingRight), a player to the right shows it unflipped and one to the left flipped; a
// player exactly level in x leaves it as it is.
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class SpriteRenderer;

class LookAtPlayer : public Component {
    MS_COMPONENT(LookAtPlayer, Component)
  public:
    bool isFacingRight = true;
    Handle<SpriteRenderer> sprite;  // the one on this object when left empty

    void Update() override;
    static void Reflect(TypeBuilder<LookAtPlayer>& t);
};

}  // namespace ms
