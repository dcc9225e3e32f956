/*
 * Watches a circle for a target, runs a fuse and sets off a mine, with flags that let each stage
 * happen once. Update hands over to BlowUpCo, which waits and then calls BlowUp; a death during
 * the fuse can reach BlowUp directly. isBlewUp is shared by both paths, so whichever comes second
 * does nothing.
 */
#include "enemies/EnemyBomberAttack.h"

#include "enemies/Enemy.h"
#include "enemies/Miner.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemyBomberAttack)

void EnemyBomberAttack::Reflect(TypeBuilder<EnemyBomberAttack>& t) {
    t.Field("targetPlayer", &EnemyBomberAttack::targetPlayer)
        .Field("checkPoint", &EnemyBomberAttack::checkPoint)
        .Field("checkRadius", &EnemyBomberAttack::checkRadius)
        .Field("enemyBomb", &EnemyBomberAttack::enemyBomb)
        .Field("damageMax", &EnemyBomberAttack::damageMax)
        .Field("damageRadius", &EnemyBomberAttack::damageRadius)
        .Field("allowCheckTarget", &EnemyBomberAttack::allowCheckTarget)
        .Field("delayBlowUp", &EnemyBomberAttack::delayBlowUp)
        .Field("soundActiveBomb", &EnemyBomberAttack::soundActiveBomb)
        .Field("isBlowingUp", &EnemyBomberAttack::isBlowingUp)
        .Field("isBlewUp", &EnemyBomberAttack::isBlewUp)
        .Field("ownerEnemy", &EnemyBomberAttack::ownerEnemy);
    t.Method("Attack", &EnemyBomberAttack::Attack).Method("BlowUp", &EnemyBomberAttack::BlowUp);
}

void EnemyBomberAttack::Awake() {
    if (!ownerEnemy) ownerEnemy = GetComponent<Enemy>();
}

void EnemyBomberAttack::Update() {
    if (!allowCheckTarget || isBlowingUp) return;
    const GameObject* point = checkPoint.Get();
    const Vec2 at = point ? point->transform().position() : transform().position();
    if (!Physics2D::OverlapCircle(scene(), at, checkRadius, targetPlayer)) return;
    // Disarmed before the bomb check, so an empty enemyBomb logs its error once for each Attack
    // and not every frame.
    allowCheckTarget = false;
    if (!enemyBomb) {
        Log::Error("MUST PLACE THE EXPLOSION BOMB");
        return;
    }
    StartRoutine(BlowUpCo());
}

Routine EnemyBomberAttack::BlowUpCo() {
    isBlowingUp = true;
    if (Enemy* owner = ownerEnemy.Get()) {
        owner->SetEnemyState(ENEMYSTATE::IDLE);
        owner->AnimSetTrigger("bomberBlinking");
    }
    if (!soundActiveBomb.empty()) {
        AudioSource* source = gameObject().AddComponent<AudioSource>();
        source->clip = soundActiveBomb;
        source->Play();
    }
    const Handle<EnemyBomberAttack> self = this;
    co_await WaitForSeconds{delayBlowUp};
    // The object may be gone after the wait, so the handle is tested before any member is read.
    // isBlewUp is set if the enemy was killed during the fuse.
    if (!self || isBlewUp) co_return;
    // Goes before the killing hit: the owner's death calls BlowUp again, and by then isBlewUp
    // turns that call away.
    BlowUp();
    if (Enemy* owner = ownerEnemy.Get())
        owner->TakeDamage(kKillingDamage, Vec2{}, &gameObject(), Vec2{}, BulletFeature::Explosion);
}

void EnemyBomberAttack::BlowUp() {
    if (isBlewUp) return;
    isBlewUp = true;
    // Ends a fuse still running when the enemy is killed early.
    StopAllRoutines();
    const Vec2 at = ownerEnemy ? ownerEnemy->transform().position() : transform().position();
    if (enemyBomb)
        if (GameObject* bomb = Instantiate(scene(), enemyBomb, at))
            if (Miner* m = bomb->GetComponent<Miner>()) m->Init(true, damageMax, damageRadius);
    Enemy::SpawnLoot(gameObject());
}

}  // namespace ms
