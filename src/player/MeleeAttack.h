#pragma once
// The hero's sword combo, on the hero's object. Each press advances the combo step (1 ..
// combo; further presses keep the last step) and the hero's animation plays the swing of
// that step. The swing clips call the operations below as animation events:
// PlaySoundAttack(step) when a swing starts, Check4Hit at the hit frame and ComboEnd when
// the combo is over.
//
// A hit takes every collider of CollisionMask within areaSize of MeleePoint that can take
// damage, first one only unless multiDamage. A damageable enemy shot in reach is sent back
// instead of hurt: its speed is negated and it now collides with the enemies.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Collider2D;

class MeleeAttack : public Component {
    MS_COMPONENT(MeleeAttack, Component)
  public:
    LayerMask CollisionMask;
    bool multiDamage = false;
    int damageToGive = 0;
    int extraDamage = 0;  // the sword upgrade, read on the first frame
    Vec2 pushObject;
    Handle<GameObject> MeleePoint;
    float areaSize = 0;
    AudioClipRef soundCombo1;
    AudioClipRef soundCombo2;
    PrefabRef hitEffect;
    int combo = 2;
    bool playEarthQuakeOnHit = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1.5f;
    int currentCombo = 0;  // 0: no swing

    // Advances the combo step.
    void Attack();
    // Animation events of the swing clips.
    void Check4Hit();
    void PlaySoundAttack(int step);
    void ComboEnd();

    void Start() override;
    static void Reflect(TypeBuilder<MeleeAttack>& t);

  private:
    std::vector<Collider2D*> inReach_;  // reused by every hit check
};

}  // namespace ms
