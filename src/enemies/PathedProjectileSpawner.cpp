/*
 * Fires a prefab at a steady interval while GameManager is in the Playing state. Start sets the
 * clock, and Update checks it, spawns the shot and passes it the goal and speed through Initalize.
 * nextFireRate holds the time of the last attempt, and fireRate is added when it is compared.
 */
#include "enemies/PathedProjectileSpawner.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "enemies/PathedProjectile.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(PathedProjectileSpawner)

void PathedProjectileSpawner::Reflect(TypeBuilder<PathedProjectileSpawner>& t) {
    t.Field("Destination", &PathedProjectileSpawner::Destination)
        .Field("Projectile", &PathedProjectileSpawner::Projectile)
        .Field("SpawnEffect", &PathedProjectileSpawner::SpawnEffect)
        .Field("spawnSound", &PathedProjectileSpawner::spawnSound)
        .Field("spawnSoundVolume", &PathedProjectileSpawner::spawnSoundVolume)
        .Field("speed", &PathedProjectileSpawner::speed)
        .Field("fireRate", &PathedProjectileSpawner::fireRate)
        .Field("nextFireRate", &PathedProjectileSpawner::nextFireRate);
}

void PathedProjectileSpawner::Start() {
    // The first shot thus waits a full interval: started at 10 with fireRate 2, it can leave from
    // 12 on.
    nextFireRate = Time::time();
}

void PathedProjectileSpawner::Update() {
    const GameManager* gm = GameManager::Instance.Get();
    if (!gm || gm->State != GameManager::GameState::Playing) return;
    if (Time::time() < nextFireRate + fireRate) return;
    // Set before the prefab check, so a missing Projectile is logged once per interval and not
    // every frame.
    nextFireRate = Time::time();
    if (!Projectile) {
        Log::Error(LogPrefix() + ": Projectile is not set; nothing is sent");
        return;
    }
    const Vec2 at = transform().position();
    if (GameObject* shot = Instantiate(scene(), Projectile, at)) {
        if (auto* p = shot->GetComponent<PathedProjectile>())
            p->Initalize(Destination.Get(), speed);
        else
            Log::Error(LogPrefix() + ": Projectile has no PathedProjectile");
    }
    if (SpawnEffect) Instantiate(scene(), SpawnEffect, at);
    if (!spawnSound.empty()) SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
}

}  // namespace ms
