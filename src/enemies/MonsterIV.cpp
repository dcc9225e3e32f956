/*
 * Keeps a hanging plant monster, its spring and its drawn vine in step from waiting to death.
 * DetectMonsterFalling acts on the monster's Rigidbody2D directly, without going through
 * MonsterIV, so the drop leaves no mark on the monster's own state. MonsterIV redraws the vine
 * until TakeDamage sets dead_, and that death runs the same steps before and after the drop.
 */
#include "enemies/MonsterIV.h"

#include "audio/SoundManager.h"
#include "core/GameplayNames.h"
#include "enemies/SimpleEnemyDeath.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(MonsterIV)
MS_REGISTER_COMPONENT(DetectMonsterFalling)

namespace {
void MakeDynamic(Rigidbody2D& body) {
    body.bodyType = RigidbodyType2D::Dynamic;
    body.isKinematic = false;
}
}  // namespace

void MonsterIV::Reflect(TypeBuilder<MonsterIV>& t) {
    t.Field("linePoint", &MonsterIV::linePoint)
        .Field("lineRenderer", &MonsterIV::lineRenderer)
        .Field("soundDead", &MonsterIV::soundDead)
        .Field("deadFx", &MonsterIV::deadFx)
        .Field("scoreRewarded", &MonsterIV::scoreRewarded);
}

void MonsterIV::Awake() {
    if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
}

// The vine is rebuilt from two world positions after the frame's updates, so its lower end follows
// the swinging body.
void MonsterIV::LateUpdate() {
    LineRenderer* vine = lineRenderer.Get();
    const GameObject* top = linePoint.Get();
    if (dead_ || !vine || !top) return;
    vine->points = {top->transform().position(), transform().position()};
}

void MonsterIV::TakeDamage(int, Vec2, GameObject*, Vec2) {
    if (dead_) return;
    dead_ = true;
    SoundManager::PlaySfx(soundDead);
    SimpleEnemyDeath::Reward(scoreRewarded);
    if (deadFx) Instantiate(scene(), deadFx, transform().position());
    SimpleEnemyDeath::DropLoot(gameObject());
    // The true takes in the children's colliders too, so that no part of the dead monster blocks
    // or is hit.
    SimpleEnemyDeath::SilenceColliders(gameObject(), true);
    // The spring has to be off for the launch, or it would pull the body back as it flies.
    if (auto* spring = GetComponent<SpringJoint2D>()) spring->SetEnabled(false);
    if (LineRenderer* vine = lineRenderer.Get()) vine->SetEnabled(false);
    // Stopped and pushed up; one shot before it dropped falls away as well.
    if (auto* body = GetComponent<Rigidbody2D>()) SimpleEnemyDeath::Launch(*body, kDeathPush);
    scene().Destroy(&gameObject(), kDeathLinger);
}

void DetectMonsterFalling::Reflect(TypeBuilder<DetectMonsterFalling>& t) {
    t.Field("monsterIV", &DetectMonsterFalling::monsterIV)
        .Field("soundShowUp", &DetectMonsterFalling::soundShowUp);
}

void DetectMonsterFalling::OnTriggerEnter2D(Collider2D& other) {
    if (triggered_ || !other.gameObject().CompareTag(GameplayNames::kPlayerTag)) return;
    Rigidbody2D* body = monsterIV.Get();
    // A missing body leaves triggered_ false, so a later entry tries again.
    if (!body) return;
    triggered_ = true;
    SoundManager::PlaySfx(soundShowUp);
    MakeDynamic(*body);
    // The spring waits switched off: between two bodies that cannot move it has nothing
    // to solve (and the physics would divide by their zero mass).
    if (auto* spring = body->GetComponent<SpringJoint2D>()) spring->SetEnabled(true);
}

}  // namespace ms
