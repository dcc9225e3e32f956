#pragma once
// One bullet of a falling row. It waits until Action gives it a direction and a speed, then
// flies along its right axis (turned to that direction). The first thing on targetLayer its
// trigger meets, other than a bullet of the same row, takes damageToGive (the player's
// object as instigator) and the bullet explodes. Once flying, any attack destroys it; before
// that it cannot be shot down.
#include "core/ICanTakeDamage.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"

namespace ms {

class FallingProjectileBulletBullet : public Component, public ICanTakeDamage {
    MS_COMPONENT(FallingProjectileBulletBullet, Component)
  public:
    LayerMask targetLayer;
    float speed = 1;
    PrefabRef ExplosionFX;
    AudioClipRef soundExplosion;
    int damageToGive = 100;
    float timeDestroy = 10;  // kept for the level data; the bullet lives until it hits
    Vec2 direction;
    Handle<GameObject> Owner;
    bool allowMoving = false;

    void Action(Vec2 _direction, float _speed, GameObject* owner);
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<FallingProjectileBulletBullet>& t);

  private:
    void Explode();
    bool exploded_ = false;
    bool acted_ = false;  // Action came before the first frame
};

}  // namespace ms
