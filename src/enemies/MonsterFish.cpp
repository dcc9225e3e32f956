/*
 * Runs an ambush in which one touch leads to one leap. MonsterFishDetect passes the player's entry
 * on to Attack, which turns the fish at once and leaves the delayed push to LeapCo. TakeDamage can
 * cut in at any point, and the attacked_ and dead_ flags make sure that neither the leap nor the
 * death happens twice.
 */
#include "enemies/MonsterFish.h"

#include "audio/SoundManager.h"
#include "core/GameplayNames.h"
#include "enemies/SimpleEnemyDeath.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(MonsterFish)
MS_REGISTER_COMPONENT(MonsterFishDetect)

void MonsterFish::Reflect(TypeBuilder<MonsterFish>& t) {
    t.Field("Attackdirection", &MonsterFish::Attackdirection)
        .Field("AttackForce", &MonsterFish::AttackForce)
        .Field("delayAttack", &MonsterFish::delayAttack)
        .Field("soundAttack", &MonsterFish::soundAttack)
        .Field("soundDead", &MonsterFish::soundDead)
        .Field("deadFx", &MonsterFish::deadFx)
        .Field("scoreRewarded", &MonsterFish::scoreRewarded);
    t.Method("Attack", &MonsterFish::Attack);
}

// With the default Attackdirection (0, 1) the angle is -90: left turned a quarter clockwise is up.
void MonsterFish::Start() {
    // Signed, so a leap to the right and one to the left turn opposite ways.
    angle_ = Vec2::SignedAngle(Vec2::Left(), Attackdirection);
}

void MonsterFish::Attack() {
    if (attacked_ || dead_) return;
    attacked_ = true;
    transform().Rotate(angle_);
    StartRoutine(LeapCo());
}

Routine MonsterFish::LeapCo() {
    co_await WaitForSeconds{delayAttack};
    SoundManager::PlaySfx(soundAttack);
    // The push is given in local space: after the -90 turn, local (-750, 0) becomes (0, 750) in
    // the world.
    if (auto* body = GetComponent<Rigidbody2D>())
        SimpleEnemyDeath::Launch(*body, transform().TransformDirection({-AttackForce, 0}));
    scene().Destroy(&gameObject(), kSpentLifetime);
}

void MonsterFish::TakeDamage(int, Vec2, GameObject*, Vec2) {
    if (dead_) return;
    dead_ = true;
    // A hit during delayAttack must cancel LeapCo, or the dead fish would still play soundAttack
    // and leap.
    StopAllRoutines();
    SoundManager::PlaySfx(soundDead);
    SimpleEnemyDeath::DropLoot(gameObject());
    SimpleEnemyDeath::Reward(scoreRewarded);
    if (deadFx) Instantiate(scene(), deadFx, transform().position());
    if (auto* body = GetComponent<Rigidbody2D>()) body->velocity = Vec2::Zero();
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    if (auto* circle = GetComponent<CircleCollider2D>()) circle->SetEnabled(false);
    scene().Destroy(&gameObject(), kDeadLifetime);
}

void MonsterFishDetect::Reflect(TypeBuilder<MonsterFishDetect>& t) {
    t.Field("monster", &MonsterFishDetect::monster);
}

void MonsterFishDetect::OnTriggerEnter2D(Collider2D& other) {
    // Destroy takes effect later than the call, so a second entry in the meantime is turned away
    // here.
    if (IsBeingDestroyed() || !other.gameObject().CompareTag(GameplayNames::kPlayerTag)) return;
    if (MonsterFish* fish = monster.Get()) fish->Attack();
    scene().Destroy(&gameObject());
}

}  // namespace ms
