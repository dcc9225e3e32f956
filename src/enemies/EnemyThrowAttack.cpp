#include "enemies/EnemyThrowAttack.h"

#include "audio/SoundManager.h"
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
    return Time::time() - lastShoot > throwRate;
}

bool EnemyThrowAttack::CheckPlayer() {
    if (throwAction == ThrowAction::ThrowAuto) return true;
    const GameObject* point = checkPoint.Get();
    const Vec2 at = point ? point->transform().position() : transform().position();
    return Physics2D::OverlapCircle(scene(), at, radiusDetectPlayer, targetPlayer) != nullptr;
}

void EnemyThrowAttack::Action() {
    if (_Grenade) lastShoot = Time::time();
}

GameObject* EnemyThrowAttack::Throw(bool isFacingRight) {
    if (!_Grenade) return nullptr;
    const GameObject* point = throwPosition.Get();
    const Vec2 at = point ? point->transform().position() : transform().position();
    GameObject* thrown = Instantiate(scene(), _Grenade, at, isFacingRight ? angleThrow : kLeftThrowAngle);
    if (!thrown) return nullptr;
    if (Grenade* g = thrown->GetComponent<Grenade>())
        g->Init(delayWhenContactGround, makeDamage, radius, false);
    if (Rigidbody2D* body = thrown->GetComponent<Rigidbody2D>()) {
        const Vec2 right = thrown->transform().right();
        body->AddForce(right * throwForce);
        body->AddTorque(right.x * addTorque);
    }
    SoundManager::PlaySfx(soundAttack);
    Enemy::SpawnPooled(fireFX, at);
    return thrown;
}

}  // namespace ms
