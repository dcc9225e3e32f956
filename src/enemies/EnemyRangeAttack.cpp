/*
 * Fires pooled bullets for an enemy, at most one for each call of Shoot. Shoot reads the facing
 * and starts ShootCo, which aims through ShotDirection, launches the bullet and counts it towards
 * the burst. AllowAction and ShootCo share lastShoot: the first stamps it, the second clears it to
 * let the next bullet of a burst through early.
 */
#include "enemies/EnemyRangeAttack.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/AimHelperEnemy.h"
#include "enemies/Enemy.h"
#include "mechanics/Projectile.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemyRangeAttack)

void EnemyRangeAttack::Reflect(TypeBuilder<EnemyRangeAttack>& t) {
    t.Field("allowAimPlayer", &EnemyRangeAttack::allowAimPlayer)
        .Field("firePoint", &EnemyRangeAttack::firePoint)
        .Field("bulletSpeed", &EnemyRangeAttack::bulletSpeed)
        .Field("damage", &EnemyRangeAttack::damage)
        .Field("bullet", &EnemyRangeAttack::bullet)
        .Field("shootingRate", &EnemyRangeAttack::shootingRate)
        .Field("multiShoot", &EnemyRangeAttack::multiShoot)
        .Range(1, 100)
        .Field("multiShootRate", &EnemyRangeAttack::multiShootRate)
        .Field("soundAttack", &EnemyRangeAttack::soundAttack)
        .Field("lastShoot", &EnemyRangeAttack::lastShoot)
        .Field("multiShootCounter", &EnemyRangeAttack::multiShootCounter);
    t.Method("Shoot", &EnemyRangeAttack::Shoot);
}

bool EnemyRangeAttack::AllowAction() {
    if (Time::time() - lastShoot <= shootingRate) return false;
    // A positive answer uses up the shot, so ask only when ready to attack: the next call must
    // wait out shootingRate again.
    lastShoot = Time::time();
    return true;
}

void EnemyRangeAttack::Shoot() {
    const Enemy* owner = GetComponent<Enemy>();
    StartRoutine(ShootCo(owner ? owner->isFacingRight() : transform().localScale().x > 0));
}

Vec2 EnemyRangeAttack::ShotDirection(Vec2 from, bool isFacingRight) const {
    const Vec2 ahead = isFacingRight ? Vec2::Right() : Vec2::Left();
    if (!allowAimPlayer) return ahead;
    const Enemy* owner = GetComponent<Enemy>();
    Vec2 player;
    if (!owner || !owner->PlayerPosition(player)) return ahead;
    // The aimed angle is in degrees; 90 would give about {0, 1}, straight up, and the vector has
    // length 1.
    const float angle = AimHelperEnemy::Aim(from, player, isFacingRight) * Mathf::Deg2Rad;
    return {std::cos(angle), std::sin(angle)};
}

Routine EnemyRangeAttack::ShootCo(bool isFacingRight) {
    GameObject* shot = bullet ? SpawnSystemHelper::GetNextObject(bullet, false) : nullptr;
    if (shot) {
        const GameObject* point = firePoint.Get();
        const Vec2 from = point ? point->transform().position() : transform().position();
        shot->transform().SetPosition(from);
        const Vec2 direction = ShotDirection(from, isFacingRight);
        if (Projectile* p = shot->GetComponent<Projectile>())
            p->Initialize(&gameObject(), direction, kInitialVelocity, false, false, damage, bulletSpeed);
        // Activation comes last, after the bullet has its place, direction and damage.
        shot->SetActive(true);
        SoundManager::PlaySfx(soundAttack);
    }
    // An attack counts even when no bullet could be had. With multiShoot 3 the count goes to 1 and
    // 2, each time clearing lastShoot after multiShootRate; the third attack resets the count and
    // leaves lastShoot alone, so the full shootingRate applies.
    ++multiShootCounter;
    if (multiShootCounter < multiShoot) {
        co_await WaitForSeconds{multiShootRate};
        lastShoot = 0;
    } else {
        multiShootCounter = 0;
    }
}

}  // namespace ms
