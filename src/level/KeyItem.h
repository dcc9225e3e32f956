#pragma once
// The door key: when the player's own object touches it, `effect` is made at the key,
// `sound` plays, GameManager holds the key (the HUD shows it) and the key is destroyed.
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace ms {

class KeyItem : public Component {
    MS_COMPONENT(KeyItem, Component)
  public:
    AudioClipRef sound;
    PrefabRef effect;  // instantiated, not pooled

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<KeyItem>& t);
};

}  // namespace ms
