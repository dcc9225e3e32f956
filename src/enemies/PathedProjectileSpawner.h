#pragma once
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

// Sends a PathedProjectile from where it stands to Destination every fireRate seconds of
// play; nothing while the level is not being played.
class PathedProjectileSpawner : public Component {
    MS_COMPONENT(PathedProjectileSpawner, Component)
  public:
    Handle<GameObject> Destination;
    PrefabRef Projectile;
    PrefabRef SpawnEffect;
    AudioClipRef spawnSound;
    float spawnSoundVolume = 0.5f;
    float speed = 3;
    float fireRate = 2;
    float nextFireRate = 0;  // when the last projectile left

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<PathedProjectileSpawner>& t);
};

}  // namespace ms
