#pragma once
// The god amulet: touched by the player, once, it starts god mode at once
// (useImmediately) or adds numberAddIfNoUseImmediately god items to the saved stock,
// plays `sound` and is destroyed.
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace ms {

class GodItemProp : public Component {
    MS_COMPONENT(GodItemProp, Component)
  public:
    bool useImmediately = true;
    int numberAddIfNoUseImmediately = 3;
    AudioClipRef sound;
    bool isWorked = false;

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<GodItemProp>& t);
};

}  // namespace ms
