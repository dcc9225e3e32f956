#pragma once
// The magnet pickup: touched by the player, it plays `sound`, shows `Effect`, sets the
// level's Magnet working for timeUse seconds and is destroyed.
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace ms {

class MagnetItem : public Component {
    MS_COMPONENT(MagnetItem, Component)
  public:
    float timeUse = 10;  // seconds
    PrefabRef Effect;
    AudioClipRef sound;
    float soundVolume = 0.5f;

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<MagnetItem>& t);
};

}  // namespace ms
