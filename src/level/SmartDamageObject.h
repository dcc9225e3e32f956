#pragma once
// A prop that breaks under attacks (a cracked urn, a thorn bush): every hit takes its
// damage from currentHealth, showing HurtEffect and hurtSound while some is left; the hit
// that empties it shows DestroyEffect, plays deadSound and removes the object. Hits are
// ignored while the component is disabled, once it is dead, or while canBeHit is false.
#include "core/ICanTakeDamage.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace ms {

class SmartDamageObject : public Component, public ICanTakeDamage {
    MS_COMPONENT(SmartDamageObject, Component)
  public:
    bool canBeHit = true;
    PrefabRef HurtEffect;
    PrefabRef DestroyEffect;
    float health = 50;
    float currentHealth = 0;  // health from the first frame on
    AudioClipRef hurtSound;
    AudioClipRef deadSound;
    bool isDead = false;

    void Start() override;
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    static void Reflect(TypeBuilder<SmartDamageObject>& t);
};

}  // namespace ms
