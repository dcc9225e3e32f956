/*
 * Puts a shell phase before the snail's final hit. HitEvent picks between an ordinary hit, the
 * shell and death, ShellCo times the way out, and Dead stops that timer. The shell switches
 * isPlaying off, so the routine has to restore it.
 */
#include "enemies/MonsterSnail.h"

#include "audio/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(MonsterSnail)

void MonsterSnail::Reflect(TypeBuilder<MonsterSnail>& t) {
    t.Field("anim", &MonsterSnail::anim).Field("timeBackToAlive", &MonsterSnail::timeBackToAlive);
}

void MonsterSnail::Start() {
    healthType = HealthType::HitToKill;
    EnemyAI::Start();
    if (!anim) anim = animBase;
}

void MonsterSnail::ShellBool(bool value) {
    if (Animator* a = anim.Get()) a->SetBool("hit", value);
}

void MonsterSnail::HitEvent() {
    if (isDead) {
        // A grenade: no shell, straight to the death.
        EnemyAI::HitEvent();
        Dead();
        return;
    }
    if (currentHitLeft != 1) {
        EnemyAI::HitEvent();
        return;
    }
    // The base HitEvent is not called on this path, so the hurt sound and effect are played here.
    ShellBool(true);
    isPlaying = false;
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    if (HurtEffect) Instantiate(scene(), HurtEffect, transform().position());
    StopAllRoutines();
    StartRoutine(ShellCo());
}

Routine MonsterSnail::ShellCo() {
    isSocking = true;
    // With timeBackToAlive 3 this waits 2 s, and the shake fills the last 1 s.
    co_await WaitForSeconds{timeBackToAlive - kShakeTime};
    if (Animator* a = anim.Get()) a->SetTrigger("shake");
    co_await WaitForSeconds{kShakeTime};
    ShellBool(false);
    isSocking = false;
    // Out of the shell it walks again: the shell took it out of play with the first hit.
    isPlaying = true;
    currentHitLeft = maxHitToKill;
}

void MonsterSnail::Dead() {
    // Stopped first, because ShellCo would otherwise set isPlaying and refill the hits of a dead
    // snail.
    StopAllRoutines();
    EnemyAI::Dead();
    velocity = kDeathPop;
    SetMotorCollisions(false);
}

void MonsterSnail::OnRespawn() {
    ShellBool(false);
    SetMotorCollisions(true);
}

}  // namespace ms
