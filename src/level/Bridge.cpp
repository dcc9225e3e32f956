/*
 * Runs a plank through a timed cycle: StandOnEvent starts FallCo, which waits, drops the body and,
 * for AfterTime, puts it back. isWorking locks the whole cycle, from before the routine starts
 * until the plank is restored, so stepping on a shaking or fallen plank changes nothing. Start has
 * to record startPosition before the first fall, because the reset returns there.
 */
#include "level/Bridge.h"

#include "audio/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"

MS_ENUM_NAMES(ms::Bridge::RespawnType, "PlayerDead", "AfterTime")

namespace ms {

MS_REGISTER_COMPONENT(Bridge)

void Bridge::Reflect(TypeBuilder<Bridge>& t) {
    t.Field("respawnType", &Bridge::respawnType)
        .Field("delayRespawn", &Bridge::delayRespawn)
        .Field("delayFalling", &Bridge::delayFalling)
        .Field("soundBridge", &Bridge::soundBridge)
        .Field("isWorking", &Bridge::isWorking);
}

void Bridge::Start() {
    startPosition = transform().position();
}

void Bridge::StandOnEvent(GameObject&) {
    if (isWorking) return;
    isWorking = true;
    SoundManager::PlaySfx(soundBridge);
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("Shake");
    StartRoutine(FallCo());
}

Routine Bridge::FallCo() {
    // With the default delays the plank drops 0.5 s after the first contact and returns 1 s later,
    // 1.5 s in all.
    co_await WaitForSeconds{delayFalling};
    Rigidbody2D* body = GetComponent<Rigidbody2D>();
    if (body) body->isKinematic = false;
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    // A PlayerDead plank leaves here with isWorking still true, so later contacts are ignored.
    if (respawnType != RespawnType::AfterTime) co_return;
    co_await WaitForSeconds{delayRespawn};
    transform().SetPosition(startPosition);
    transform().SetRotation(0);
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(true);
    if (body) {
        // Speed gathered in the fall is cleared as well, since a kinematic body can go on moving
        // at the velocity it has left.
        body->isKinematic = true;
        body->velocity = {};
        body->angularVelocity = 0;
    }
    isWorking = false;
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("reset");
}

}  // namespace ms
