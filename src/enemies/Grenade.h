#pragma once
// A fused explosive. Its first collision lights the fuse: delayBlowOnGrounded seconds later
// (the animation speeding up toward 3 meanwhile) it explodes. DoExplosion hurts every
// damageable object within `radius` on collisionLayer once (makeDamage, the grenade as
// instigator), puts each DestroyFX from the pool on the ground below it, plays
// soundDestroy and destroys the grenade. It explodes once, however it is set off.
//
// The power dart's blast is a Grenade too: the dart makes it and calls DoExplosion by name.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace ms {

class Animator;
class Collider2D;
class Rigidbody2D;

class Grenade : public Component {
    MS_COMPONENT(Grenade, Component)
  public:
    static constexpr float kFuseAnimSpeed = 3;
    static constexpr float kGroundProbe = 100;  // units straight down for the blast effects

    float delayBlowOnGrounded = 0.5f;
    AudioClipRef soundDestroy;
    std::vector<PrefabRef> DestroyFX;
    LayerMask collisionLayer;
    int makeDamage = 100;
    float radius = 3;
    bool isBlowingUp = false;
    // A copy of the level's pool goes back to it (switched off) when it blows; others are
    // destroyed.
    bool returnsToPool = false;

    void Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately);
    void DoExplosion();
    // Seconds the fuse has burned.
    float fuseTime() const { return fuse_; }

    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Reflect(TypeBuilder<Grenade>& t);

  private:
    float fuse_ = 0;
    bool exploded_ = false;
    std::vector<Collider2D*> found_;
    std::vector<GameObject*> hurt_;
};

}  // namespace ms
