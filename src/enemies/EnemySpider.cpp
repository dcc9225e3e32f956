/*
 * Drives an enemy that drops on a thread from an upper point to a lower one and climbs back. Awake
 * fixes both ends, Start or Update begins MoveCo depending on the attack type, and MoveCo runs
 * Travel each way with a wait after it. While moving_ is set Update starts no second run, and
 * dead_ bars further runs and damage.
 */
#include "enemies/EnemySpider.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SimpleEnemyDeath.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemySpider)

void EnemySpider::Reflect(TypeBuilder<EnemySpider>& t) {
    t.Field("attackType", &EnemySpider::attackType)
        .Field("speedDown", &EnemySpider::speedDown)
        .Field("speedUp", &EnemySpider::speedUp)
        .Field("waitAtBottom", &EnemySpider::waitAtBottom)
        .Field("waitAtTop", &EnemySpider::waitAtTop)
        .Field("DestroyEffect", &EnemySpider::DestroyEffect)
        .Field("health", &EnemySpider::health)
        .Field("healthBarOffset", &EnemySpider::healthBarOffset)
        .Field("localUpPoint", &EnemySpider::localUpPoint)
        .Field("localDownPoint", &EnemySpider::localDownPoint)
        .Field("soundAttack", &EnemySpider::soundAttack)
        .Field("soundHit", &EnemySpider::soundHit)
        .Field("soundDie", &EnemySpider::soundDie)
        .Field("lineRenderer", &EnemySpider::lineRenderer)
        .Field("checkTarget", &EnemySpider::checkTarget);
}

void EnemySpider::Awake() {
    // Both ends are world positions taken once, before OnEnable puts the spider at the upper one,
    // so later changes to the local points have no effect.
    const Vec2 start = transform().position();
    upPoint_ = start + localUpPoint;
    downPoint_ = start + localDownPoint;
    if (!checkTarget) checkTarget = GetComponent<CheckTargetHelper>();
    if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
}

void EnemySpider::OnEnable() {
    transform().SetPosition(upPoint_);
}

void EnemySpider::OnDisable() {
    // Turning off ended the routine; the next activation starts from rest at the top.
    moving_ = false;
}

void EnemySpider::Start() {
    // The floor keeps TakeDamage from dividing by zero when health starts at 0 or less.
    maxHealth_ = std::max(health, 1e-6f);
    healthBar_ = HealthBarEnemyNew::Create(*this, healthBarOffset);
    // Auto repeats its trip without end; DetectPlayer makes a single trip for each sighting, begun
    // in Update.
    if (attackType == AttackType::Auto) StartRoutine(MoveCo(true));
}

void EnemySpider::Update() {
    if (!dead_ && !moving_ && attackType == AttackType::DetectPlayer)
        if (CheckTargetHelper* sensor = checkTarget.Get(); sensor && sensor->CheckTarget(1))
            StartRoutine(MoveCo(false));
    DrawThread();
}

void EnemySpider::DrawThread() {
    LineRenderer* thread = lineRenderer.Get();
    if (!thread) return;
    if (dead_) {
        thread->SetEnabled(false);
        return;
    }
    thread->points = {upPoint_, transform().position()};
}

Routine EnemySpider::Travel(Vec2 from, Vec2 to, float speed) {
    // The wait that follows starts on the frame the end is reached.
    for (float p = 0;;) {
        // p is the share of the way covered, so speed counts trips per second, not units: speed 2
        // takes about half a second over any distance. The clamp makes the last step land exactly
        // on the end.
        p = std::min(p + speed * Time::deltaTime(), 1.f);
        transform().SetPosition(Vec2::Lerp(from, to, p));
        if (p >= 1) break;
        co_await NextFrame{};
    }
}

Routine EnemySpider::MoveCo(bool repeat) {
    moving_ = true;
    do {
        SoundManager::PlaySfx(soundAttack);
        co_await Travel(upPoint_, downPoint_, speedDown);
        co_await WaitForSeconds{waitAtBottom};
        co_await Travel(downPoint_, upPoint_, speedUp);
        // This wait still counts as moving, so a detecting spider can't drop again until waitAtTop
        // is over.
        co_await WaitForSeconds{waitAtTop};
    } while (repeat);
    moving_ = false;
}

void EnemySpider::TakeDamage(int damage, Vec2, GameObject*, Vec2) {
    if (dead_) return;
    health -= static_cast<float>(damage);
    // The bar takes a fraction: 100 health hit for 30 shows 0.7.
    if (HealthBarEnemyNew* bar = healthBar_.Get()) bar->UpdateValue(health / maxHealth_);
    if (health > 0) {
        SoundManager::PlaySfx(soundHit);
        return;
    }
    Die();
}

void EnemySpider::Die() {
    dead_ = true;
    moving_ = false;
    // MoveCo must end here, or Travel would keep setting the position against the falling body.
    StopAllRoutines();
    auto* body = gameObject().GetComponent<Rigidbody2D>();
    // The fall needs a body, so one is added when the object has none.
    if (!body) body = gameObject().AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Dynamic;
    body->isKinematic = false;
    body->gravityScale = kDeathGravityScale;
    body->velocity = {0, kDeathPop};
    // With dead_ already set this hides the thread at once, without waiting for the next Update.
    DrawThread();
    // Removal is delayed by kDeathLinger, which leaves time for the fall to be seen.
    scene().Destroy(&gameObject(), kDeathLinger);
    // The circle is looked for only when there is no box, so one collider at most is turned off.
    if (auto* box = GetComponent<BoxCollider2D>())
        box->SetEnabled(false);
    else if (auto* circle = GetComponent<CircleCollider2D>())
        circle->SetEnabled(false);
    SoundManager::PlaySfx(soundDie);
    Enemy::SpawnPooled(DestroyEffect, transform().position());
    SimpleEnemyDeath::DropLoot(gameObject());
}

}  // namespace ms
