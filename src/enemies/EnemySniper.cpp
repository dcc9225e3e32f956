/*
 * Watches for the hero and shoots while the hero stays in view. Update starts ShootCo when the
 * sensor finds a target, and detectedPlayer links the parts: it keeps a second routine from
 * starting, drives the animator and decides whether TakeDamage counts.
 */
#include "enemies/EnemySniper.h"

#include "audio/SoundManager.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyDeath.h"
#include "mechanics/Projectile.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemySniper)

void EnemySniper::Reflect(TypeBuilder<EnemySniper>& t) {
    t.Field("checkTarget", &EnemySniper::checkTarget)
        .Field("PointSpawn", &EnemySniper::PointSpawn)
        .Field("projectile", &EnemySniper::projectile)
        .Field("fireSound", &EnemySniper::fireSound)
        .Field("delayFirstShoot", &EnemySniper::delayFirstShoot)
        .Field("fireRate", &EnemySniper::fireRate)
        .Field("bulletSpeed", &EnemySniper::bulletSpeed)
        .Field("die", &EnemySniper::die)
        .Field("dieFX", &EnemySniper::dieFX)
        .Field("detectedPlayer", &EnemySniper::detectedPlayer)
        .Field("isDead", &EnemySniper::isDead);
}

void EnemySniper::Start() {
    if (!checkTarget) checkTarget = GetComponent<CheckTargetHelper>();
    if (GameObject* fx = dieFX.Get()) fx->SetActive(false);
}

int EnemySniper::Facing() const {
    // A scale of 0 counts as facing right.
    return transform().localScale().x < 0 ? -1 : 1;
}

bool EnemySniper::SeesHero() {
    CheckTargetHelper* sensor = checkTarget.Get();
    return sensor && sensor->CheckTarget(Facing()) != nullptr;
}

void EnemySniper::Update() {
    // Set before the early return, so the animator follows the flag even when the sniper is dead
    // or the level isn't playing.
    if (Animator* a = GetComponent<Animator>()) a->SetBool("detectedPlayer", detectedPlayer);
    if (isDead || detectedPlayer || !Enemy::LevelPlaying()) return;
    if (SeesHero()) {
        detectedPlayer = true;
        StartRoutine(ShootCo());
    }
}

Routine EnemySniper::ShootCo() {
    co_await WaitForSeconds{delayFirstShoot};
    // Sight is tested again after the aiming delay, so a hero who hid in time draws no shot. With
    // the defaults, shots come about 0.75, 1.75 and 2.75 s after detection.
    while (SeesHero()) {
        Shoot();
        co_await WaitForSeconds{fireRate};
    }
    // Losing sight lets Update detect afresh and makes the sniper immune to hits again.
    detectedPlayer = false;
}

void EnemySniper::Shoot() {
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("shoot");
    const GameObject* muzzle = PointSpawn.Get();
    const Vec2 at = muzzle ? muzzle->transform().position() : transform().position();
    // Without a projectile the animation and the sound still play.
    if (projectile) {
        if (GameObject* shot = Instantiate(scene(), projectile, at))
            if (auto* p = shot->GetComponent<Projectile>())
                p->Initialize(&gameObject(), {static_cast<float>(Facing()), 0}, {0, 0}, false, false,
                              kShotDamage, bulletSpeed);
    }
    SoundManager::PlaySfx(fireSound);
}

void EnemySniper::TakeDamage(int, Vec2, GameObject*, Vec2) {
    // The damage amount is ignored: a hit that passes this test kills.
    if (isDead || !detectedPlayer) return;
    isDead = true;
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("die");
    // Ends ShootCo even in mid-wait, so no shot follows the death; detectedPlayer therefore stays
    // true.
    StopAllRoutines();
    if (GameObject* fx = dieFX.Get()) fx->SetActive(true);
    SoundManager::PlaySfx(die, kDieVolume);
    Enemy::SpawnLoot(gameObject());
    EnemyDeath::DisableColliders(gameObject(), false);
}

}  // namespace ms
