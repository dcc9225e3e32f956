/*
 * Adds named animation triggers to the hits and death of EnemyAI, whose own handling runs first.
 */
#include "enemies/MonsterSimpleAI.h"

namespace ms {

MS_REGISTER_COMPONENT(MonsterSimpleAI)

namespace {
constexpr const char* kNoEvent = "n/a";
}

void MonsterSimpleAI::Reflect(TypeBuilder<MonsterSimpleAI>& t) {
    t.Field("hitEventName", &MonsterSimpleAI::hitEventName)
        .Field("deadEventName", &MonsterSimpleAI::deadEventName);
}

void MonsterSimpleAI::HitEvent() {
    EnemyAI::HitEvent();
    // isDead is read after the base call, so a fatal hit plays the death trigger and not the hit
    // one.
    if (isDead)
        Dead();
    else if (hitEventName != kNoEvent)
        AnimTrigger(hitEventName);
}

void MonsterSimpleAI::Dead() {
    EnemyAI::Dead();
    if (deadEventName != kNoEvent) AnimTrigger(deadEventName);
}

void MonsterSimpleAI::OnRespawn() {
    SetMotorCollisions(true);
}

}  // namespace ms
