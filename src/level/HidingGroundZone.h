#pragma once
// A cover that breaks under attacks: each hit plays hitSound and takes one of `hits`;
// while hits remain it shows spriteHit, and the last one deactivates the object (two
// hits by default).
#include "core/ICanTakeDamage.h"
#include "platform/audio/Audio.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"

namespace ms {

class SpriteRenderer;

class HidingGroundZone : public Component, public ICanTakeDamage {
    MS_COMPONENT(HidingGroundZone, Component)
  public:
    Handle<SpriteRenderer> spriteRenderer;
    SpriteAsset spriteHit;
    AudioClipRef hitSound;
    int hits = 2;

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    static void Reflect(TypeBuilder<HidingGroundZone>& t);
};

}  // namespace ms
