/*
 * Carries out an enemy's close-range blow in steps that other code calls. CheckPlayer and
 * AllowAction tell whether a blow may start, Action stamps the time AllowAction measures from,
 * Check4Hit deals the damage, and EndCheck4Hit schedules EndAttack, which clears isAttacking.
 */
#include "enemies/EnemyMeleeAttack.h"

#include "audio/SoundManager.h"
#include "core/ICanTakeDamage.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemyMeleeAttack)

void EnemyMeleeAttack::Reflect(TypeBuilder<EnemyMeleeAttack>& t) {
    t.Field("targetPlayer", &EnemyMeleeAttack::targetPlayer)
        .Field("checkPoint", &EnemyMeleeAttack::checkPoint)
        .Field("meleePoint", &EnemyMeleeAttack::meleePoint)
        .Field("detectDistance", &EnemyMeleeAttack::detectDistance)
        .Field("meleeRate", &EnemyMeleeAttack::meleeRate)
        .Field("lastShoot", &EnemyMeleeAttack::lastShoot)
        .Field("isAttacking", &EnemyMeleeAttack::isAttacking)
        .Field("MeleeObj", &EnemyMeleeAttack::MeleeObj)
        .Field("meleeAttackZone", &EnemyMeleeAttack::meleeAttackZone)
        .Field("meleeAttackCheckPlayer", &EnemyMeleeAttack::meleeAttackCheckPlayer)
        .Field("meleeDamage", &EnemyMeleeAttack::meleeDamage)
        .Field("soundAttacks", &EnemyMeleeAttack::soundAttacks);
    t.Method("Action", &EnemyMeleeAttack::Action)
        .Method("Check4Hit", &EnemyMeleeAttack::Check4Hit)
        .Method("EndCheck4Hit", &EnemyMeleeAttack::EndCheck4Hit)
        .Method("EndAttack", &EnemyMeleeAttack::EndAttack);
}

bool EnemyMeleeAttack::AllowAction() const {
    // The comparison is strict: with meleeRate 1 and lastShoot 5, time 6 is still refused. Asking
    // changes nothing, so the rate holds only if Action is called for each blow.
    return Time::time() - lastShoot > meleeRate;
}

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) {
    const GameObject* point = checkPoint.Get();
    if (!point && !warnedCheckPoint_) {
        // The flag limits the error to one line per component, however often the check runs.
        warnedCheckPoint_ = true;
        Log::Error(LogPrefix() + ": checkPoint is not set; the enemy looks from its own position");
    }
    const Vec2 from = point ? point->transform().position() : transform().position();
    return static_cast<bool>(Physics2D::Raycast(scene(), from, isFacingRight ? Vec2::Right() : Vec2::Left(),
                                                detectDistance, targetPlayer));
}

void EnemyMeleeAttack::Action() {
    lastShoot = Time::time();
}

void EnemyMeleeAttack::Check4Hit() {
    const GameObject* point = meleePoint.Get();
    const Vec2 at = point ? point->transform().position() : transform().position();
    // At most one collider is hurt per call, with no push, as the force is zero. One without
    // ICanTakeDamage on its own object is ignored, and the sound below plays on a miss too.
    if (Collider2D* hit = Physics2D::OverlapCircle(scene(), at, meleeAttackZone, targetPlayer))
        if (auto* receiver = hit->gameObject().GetComponent<ICanTakeDamage>())
            receiver->TakeDamage(meleeDamage, Vec2{}, &gameObject(), at);
    SoundManager::PlaySfx(soundAttacks);
}

void EnemyMeleeAttack::EndCheck4Hit() {
    // Dropping a pending EndAttack first makes a repeated event restart the delay, so an earlier
    // call can't end a later blow too soon.
    CancelInvoke();
    Invoke("EndAttack", kEndAttackDelay);
}

}  // namespace ms
