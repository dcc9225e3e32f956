/*
 * Flies an arrow and ends its flight through one path. The contact and damage callbacks call End,
 * which latches `ending_` and starts EndCo; that routine stops the body, waits, spawns the effect
 * and the blast and deactivates the object. OnEnable undoes the latch and the kinematic state so
 * that a pooled copy can fly again, and Init then gives it a new velocity in place of the zeroed
 * one.
 */
#include "enemies/ArrowProjectile.h"

#include "audio/SoundManager.h"
#include "core/ICanTakeDamage.h"
#include "enemies/Enemy.h"
#include "enemies/Grenade.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(ArrowProjectile)

void ArrowProjectile::Reflect(TypeBuilder<ArrowProjectile>& t) {
    t.Field("parentToHitObject", &ArrowProjectile::parentToHitObject)
        .Field("destroyWhenContact", &ArrowProjectile::destroyWhenContact)
        .Field("DestroyEffect", &ArrowProjectile::DestroyEffect)
        .Field("pointToGivePlayer", &ArrowProjectile::pointToGivePlayer)
        .Field("soundHitEnemy", &ArrowProjectile::soundHitEnemy)
        .Field("soundHitEnemyVolume", &ArrowProjectile::soundHitEnemyVolume)
        .Field("soundHitNothing", &ArrowProjectile::soundHitNothing)
        .Field("soundHitNothingVolume", &ArrowProjectile::soundHitNothingVolume)
        .Field("_grenade", &ArrowProjectile::_grenade)
        .Field("explosionDamage", &ArrowProjectile::explosionDamage)
        .Field("explosionRadius", &ArrowProjectile::explosionRadius)
        .Field("rigidbody", &ArrowProjectile::rigidbody)
        .Field("isStop", &ArrowProjectile::isStop);
}

// Fills an empty `rigidbody` on first use, so Init and OnEnable work in either order; null if the
// object has no body.
Rigidbody2D* ArrowProjectile::Body() {
    if (!rigidbody) rigidbody = GetComponent<Rigidbody2D>();
    return rigidbody.Get();
}

void ArrowProjectile::OnEnable() {
    Projectile::OnEnable();
    ending_ = false;
    if (Rigidbody2D* b = Body()) b->isKinematic = false;
}

void ArrowProjectile::Init(Vec2 velocityForce, float gravityScale) {
    if (Rigidbody2D* b = Body()) {
        b->gravityScale = gravityScale;
        b->velocity = velocityForce;
    }
}

void ArrowProjectile::Update() {
    // Skipping the base update suspends its per-frame work while the arrow waits to end.
    if (ending_) return;
    Projectile::Update();
}

void ArrowProjectile::OnCollideTakeDamage(const RaycastHit2D& other, ICanTakeDamage& takeDamage) {
    if (ending_) return;
    // kKillDamage is the largest 32-bit signed integer, passed here with zero force.
    takeDamage.TakeDamage(kKillDamage, Vec2{}, Owner(), other.point);
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    End(0);
}

void ArrowProjectile::OnCollideOther(const RaycastHit2D& other) {
    if (ending_) return;
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    End(kStuckTime);
    if (parentToHitObject && other.gameObject) transform().SetParent(&other.gameObject->transform(), true);
}

void ArrowProjectile::TakeDamage(float, Vec2, Vec2, GameObject*) {
    if (ending_) return;
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    End(kShotDownTime);
}

void ArrowProjectile::TakeDamage(float, Vec2, Vec2, GameObject*, Vec2) {
    if (ending_) return;
    End(0);
}

void ArrowProjectile::End(float delay) {
    // Latched before the routine starts, so a second contact cannot start another EndCo and set
    // off a second blast.
    ending_ = true;
    StartRoutine(EndCo(delay));
}

Routine ArrowProjectile::EndCo(float delay) {
    if (Rigidbody2D* b = Body()) {
        b->velocity = Vec2{};
        b->isKinematic = true;
    }
    // With destroyWhenContact the delay is ignored, also the 3 s of a stuck arrow and the 1 s of
    // one shot down.
    if (!destroyWhenContact) co_await WaitForSeconds{delay};
    Enemy::SpawnPooled(DestroyEffect, transform().position());
    if (_grenade) {
        // Uses the position after the wait: an arrow riding on a moving object explodes where that
        // object has carried it.
        if (GameObject* blast = Instantiate(scene(), _grenade, transform().position()))
            if (Grenade* g = blast->GetComponent<Grenade>())
                g->Init(0, explosionDamage, explosionRadius, true);
    } else {
        Log::Error(LogPrefix() + ": _grenade is not set; the arrow ends without its blast");
    }
    // Back out of what it stuck in, so the pooled copy neither rides along with that
    // object nor goes down with it.
    transform().SetParent(nullptr, true);
    gameObject().SetActive(false);
}

}  // namespace ms
