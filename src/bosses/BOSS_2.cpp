#include "bosses/BOSS_2.h"

#include <cmath>

#include "bosses/BossParts.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(BOSS_2)

void BOSS_2::Reflect(TypeBuilder<BOSS_2>& t) {
    t.Field("throwSound", &BOSS_2::throwSound)
        .Field("Stone", &BOSS_2::Stone)
        .Field("attackPoint", &BOSS_2::attackPoint)
        .Field("MinAttackTime", &BOSS_2::MinAttackTime)
        .Field("MaxAttackTime", &BOSS_2::MaxAttackTime);
    t.Method("ThrowStone", &BOSS_2::ThrowStone);
}

void BOSS_2::Update() {
    if (isDead) return;
    const Player* p = ThePlayer();
    if (!p) return;
    Vec2 s = transform().localScale();
    const float size = std::fabs(s.x);
    s.x = p->transform().position().x < transform().position().x ? size : -size;
    if (s != transform().localScale()) transform().SetLocalScale(s);
}

void BOSS_2::OnPlay() {
    StartRoutine(ThrowRoutine());
}

// One throw, then the wait before the next: the throw comes first, so the fight opens with
// one. While the level is out of play (the continue offer, the pause) the next throw waits.
Routine BOSS_2::ThrowRoutine() {
    for (;;) {
        ++throwsBegun_;
        Trigger("Attack");
        co_await WaitForSeconds{RandomRange(MinAttackTime, MaxAttackTime)};
        while (!GameIsPlaying()) co_await NextFrame{};
    }
}

void BOSS_2::ThrowStone() {
    if (isDead) return;
    BossParts::Sfx(throwSound);
    if (!Stone) {
        Log::Error(LogPrefix() + ": Stone is not set; the throw throws nothing");
        return;
    }
    const GameObject* ap = attackPoint.Get();
    Instantiate(scene(), Stone, ap ? ap->transform().position() : transform().position());
}

void BOSS_2::OnDeathBody(Rigidbody2D& body) {
    body.velocity = Vec2{};
    body.isKinematic = true;
}

}  // namespace ms
