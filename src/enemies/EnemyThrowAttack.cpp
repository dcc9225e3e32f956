/*
 * Paces an enemy's grenade throws, checks for a player in range and launches each grenade.
 * AllowAction and CheckPlayer only answer questions, Action stamps the time, and Throw makes the
 * grenade without checking rate or range itself, so the caller must ask first. Start decides once
 * whether throws draw on the object pool, and Throw passes that choice to each grenade, which then
 * switches itself off or is destroyed when it blows.
 */
#include "enemies/EnemyThrowAttack.h"

#include "audio/SoundManager.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/Enemy.h"
#include "enemies/Grenade.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemyThrowAttack)

void EnemyThrowAttack::Reflect(TypeBuilder<EnemyThrowAttack>& t) {
    t.Field("throwAction", &EnemyThrowAttack::throwAction)
        .Field("angleThrow", &EnemyThrowAttack::angleThrow)
        .Field("throwForce", &EnemyThrowAttack::throwForce)
        .Field("addTorque", &EnemyThrowAttack::addTorque)
        .Field("throwRate", &EnemyThrowAttack::throwRate)
        .Field("throwPosition", &EnemyThrowAttack::throwPosition)
        .Field("_Grenade", &EnemyThrowAttack::_Grenade)
        .Field("delayWhenContactGround", &EnemyThrowAttack::delayWhenContactGround)
        .Field("makeDamage", &EnemyThrowAttack::makeDamage)
        .Field("radius", &EnemyThrowAttack::radius)
        .Field("soundAttack", &EnemyThrowAttack::soundAttack)
        .Field("fireFX", &EnemyThrowAttack::fireFX)
        .Field("lastShoot", &EnemyThrowAttack::lastShoot)
        .Field("targetPlayer", &EnemyThrowAttack::targetPlayer)
        .Field("checkPoint", &EnemyThrowAttack::checkPoint)
        .Field("radiusDetectPlayer", &EnemyThrowAttack::radiusDetectPlayer)
        .Field("isAttacking", &EnemyThrowAttack::isAttacking);
    t.Method("Action", &EnemyThrowAttack::Action);
}

bool EnemyThrowAttack::AllowAction() const {
    // Strictly greater: with throwRate 0.5 and a throw stamped at 10 s, the next is allowed just
    // after 10.5 s. The default lastShoot of -999 lets the first throw go at once.
    return Time::time() - lastShoot > throwRate;
}

bool EnemyThrowAttack::CheckPlayer() {
    if (throwAction == ThrowAction::ThrowAuto) return true;
    const GameObject* point = checkPoint.Get();
    const Vec2 at = point ? point->transform().position() : transform().position();
    return Physics2D::OverlapCircle(scene(), at, radiusDetectPlayer, targetPlayer) != nullptr;
}

void EnemyThrowAttack::Action() {
    // With no template Throw makes nothing, so the rate clock is not started either.
    if (_Grenade) lastShoot = Time::time();
}

void EnemyThrowAttack::Start() {
    if (!_Grenade || !SpawnSystemHelper::instance) return;
    SpawnSystemHelper::PreloadObject(_Grenade, kPooledGrenades);
    pooled_ = true;
}

GameObject* EnemyThrowAttack::Throw(bool isFacingRight) {
    if (!_Grenade) return nullptr;
    const GameObject* point = throwPosition.Get();
    const Vec2 at = point ? point->transform().position() : transform().position();
    const float angle = isFacingRight ? angleThrow : kLeftThrowAngle;
    GameObject* thrown = nullptr;
    // A null from the pool does not fall back to Instantiate; the throw ends at the null check
    // below, with no sound or effect.
    if (pooled_ && SpawnSystemHelper::instance) {
        thrown = SpawnSystemHelper::GetNextObject(_Grenade, false);
        if (thrown) {
            thrown->SetActive(false);  // a copy still flying is taken over from the start
            thrown->transform().SetPosition(at);
            thrown->transform().SetRotation(angle);
            if (Rigidbody2D* body = thrown->GetComponent<Rigidbody2D>()) {
                body->velocity = Vec2{};  // written to the world when the body comes back on
                body->angularVelocity = 0;
            }
            thrown->SetActive(true);
        }
    } else {
        thrown = Instantiate(scene(), _Grenade, at, angle);
    }
    if (!thrown) return nullptr;
    if (Grenade* g = thrown->GetComponent<Grenade>()) {
        // Needed on every throw: a reused copy still carries the lit fuse and exploded state of
        // its last blast, and Init clears them.
        g->Init(delayWhenContactGround, makeDamage, radius, false);
        g->returnsToPool = pooled_;
    }
    if (Rigidbody2D* body = thrown->GetComponent<Rigidbody2D>()) {
        // The rotation set above gives the direction. At 60 degrees and force 300 the push is
        // about (150, 260); at 135 degrees it is about (-212, 212). right.x also signs the spin,
        // so with addTorque 100 it is 50 to the right and about -71 to the left.
        const Vec2 right = thrown->transform().right();
        body->AddForce(right * throwForce);
        body->AddTorque(right.x * addTorque);
    }
    SoundManager::PlaySfx(soundAttack);
    Enemy::SpawnPooled(fireFX, at);
    return thrown;
}

}  // namespace ms
