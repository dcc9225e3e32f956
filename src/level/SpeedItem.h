#pragma once
// The speed boot: touched by the player, it plays `sound`, makes the player run mulSpeed
// times as fast for `time` seconds (with the ghost trail when allowShadowEffect), shows
// `Effect` and is destroyed.
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace ms {

class SpeedItem : public Component {
    MS_COMPONENT(SpeedItem, Component)
  public:
    float mulSpeed = 1.5f;
    float time = 10;  // seconds
    PrefabRef Effect;
    AudioClipRef sound;
    bool allowShadowEffect = true;
    float soundVolume = 0.5f;

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<SpeedItem>& t);
};

}  // namespace ms
