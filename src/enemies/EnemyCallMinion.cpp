/*
 * Places minions on request and keeps the count and the timing that limit them. Nothing here runs
 * by itself after Start: the owner asks CanCallMinion and then calls CallMinion, which does not
 * check the conditions again. isSpawning stays set across retries and links the two.
 */
#include "enemies/EnemyCallMinion.h"

#include "level/LevelRandom.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemyCallMinion)

void EnemyCallMinion::Reflect(TypeBuilder<EnemyCallMinion>& t) {
    t.Field("minion", &EnemyCallMinion::minion)
        .Field("layerAsGround", &EnemyCallMinion::layerAsGround)
        .Field("delayCallMin", &EnemyCallMinion::delayCallMin)
        .Field("delayCallMax", &EnemyCallMinion::delayCallMax)
        .Field("distanceMin", &EnemyCallMinion::distanceMin)
        .Field("distanceMax", &EnemyCallMinion::distanceMax)
        .Field("numberMinionMax", &EnemyCallMinion::numberMinionMax)
        .Range(0, 64)
        .Field("lastCallTime", &EnemyCallMinion::lastCallTime)
        .Field("isSpawning", &EnemyCallMinion::isSpawning)
        .Field("delaySpawn", &EnemyCallMinion::delaySpawn)
        .Field("listEnemy", &EnemyCallMinion::listEnemy);
    t.Method("CallMinion", &EnemyCallMinion::CallMinion)
        .Method("CallMinionAgain", &EnemyCallMinion::CallMinionAgain);
}

float EnemyCallMinion::NextDelay() {
    return LevelRandom::Range(random_, delayCallMin, delayCallMax);
}

void EnemyCallMinion::Start() {
    random_.seed(LevelRandom::SeedFor(gameObject()));
    delaySpawn = NextDelay();
    listEnemy.clear();
}

// Handles of dead minions stay in the list, so destroyed, dying and inactive ones are skipped here
// instead of being removed.
int EnemyCallMinion::numberEnemyLive() const {
    int live = 0;
    for (const Handle<GameObject>& m : listEnemy)
        if (const GameObject* o = m.Get(); o && !o->IsBeingDestroyed() && o->activeInHierarchy()) ++live;
    return live;
}

// With a last call at 20 s and delaySpawn 4.5 the next is possible from 24.5 s. A numberMinionMax
// of 0 turns summoning off.
bool EnemyCallMinion::CanCallMinion() const {
    return !isSpawning && numberEnemyLive() < numberMinionMax && Time::time() >= lastCallTime + delaySpawn;
}

void EnemyCallMinion::CallMinion(bool isFacingRight) {
    isSpawning = true;
    const float s = isFacingRight ? 1.f : -1.f;
    const Vec2 own = transform().position();
    // From x = 10 with distances 1 and 3 the bounds are 11 and 13 facing right, 9 and 7 facing
    // left. Each retry draws a new point from the current position.
    const float x = LevelRandom::Range(random_, own.x + s * distanceMin, own.x + s * distanceMax);
    const RaycastHit2D ground =
        Physics2D::Raycast(scene(), {x, own.y + kProbeHeight}, Vec2::Down(), kProbeLength, layerAsGround);
    if (!ground) {
        retryFacingRight_ = isFacingRight;
        Invoke("CallMinionAgain", kRetryDelay);
        return;
    }
    if (minion)
        if (GameObject* m = Instantiate(scene(), minion, ground.point + Vec2{0, kAboveGround}))
            listEnemy.push_back(m);
    isSpawning = false;
    // The pause counts from the successful call, so time spent on retries does not shorten it.
    lastCallTime = Time::time();
    delaySpawn = NextDelay();
}

}  // namespace ms
