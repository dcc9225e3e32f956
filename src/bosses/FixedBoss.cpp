/*
 * Keeps a boss's health and the flags isPlaying_ and isDead, and calls the derived class at set
 * points: OnPlay, OnHit and OnDeathBody. Start fetches the handles and the sprite's own tint that
 * later hits rely on. TakeDamage then leads either to a blink or to Die, which finishes the level
 * for an isBoss and otherwise schedules DisableBoss.
 */
#include "bosses/FixedBoss.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "bosses/BossParts.h"
#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "enemies/HealthBarEnemyNew.h"
#include "level/LevelRandom.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(FixedBoss)

void FixedBoss::Reflect(TypeBuilder<FixedBoss>& t) {
    t.Field("isBoss", &FixedBoss::isBoss)
        .Field("health", &FixedBoss::health)
        .Field("currentHealth", &FixedBoss::currentHealth)
        .Field("deadSound", &FixedBoss::deadSound)
        .Field("hurtSound", &FixedBoss::hurtSound)
        .Field("healthBarOffset", &FixedBoss::healthBarOffset)
        .Field("healthBar", &FixedBoss::healthBar)
        .Field("deadFX", &FixedBoss::deadFX)
        .Field("isDead", &FixedBoss::isDead)
        .Field("blinking", &FixedBoss::blinking)
        .Field("characterImage", &FixedBoss::characterImage)
        .Field("whiteMaterial", &FixedBoss::whiteMaterial);
    t.Method("Play", &FixedBoss::Play).Method("DisableBoss", &FixedBoss::DisableBoss);
}

void FixedBoss::Start() {
    body_ = GetComponent<Rigidbody2D>();
    anim_ = GetComponent<Animator>();
    // Overwrites any stored currentHealth, so the boss begins at full health.
    currentHealth = health;
    if (!characterImage) characterImage = GetComponent<SpriteRenderer>();
    // Read before any blink can change it; Blink and Die both restore this colour.
    if (SpriteRenderer* sr = characterImage.Get()) ownTint_ = sr->materialTint;
    healthBar = BossParts::FloatingBar(*this, healthBarOffset);
    // Seeded by where it stands alone, not by the frame it wakes on: the arena shows it at a
    // frame that depends on how the hero walked in, and a replayed fight must repeat.
    const Vec2 at = transform().position();
    // Works on the exact bits of the coordinates. Multiplying only x makes their order count: a
    // plain XOR would give (1, 2) and (2, 1) the same seed.
    random_.seed(std::bit_cast<std::uint32_t>(at.x) * 2654435761u ^ std::bit_cast<std::uint32_t>(at.y));
}

void FixedBoss::Play() {
    // TakeDamage does not ask whether the fight has begun, so a boss can die before Play; isDead
    // then keeps it from starting.
    if (isPlaying_ || isDead) return;
    isPlaying_ = true;
    OnPlay();
}

Player* FixedBoss::ThePlayer() const {
    // The cast gives null when the manager's player is not a Player; the scene search then takes
    // over, as it does without a manager.
    if (const GameManager* gm = GameManager::Instance.Get())
        if (auto* p = dynamic_cast<Player*>(gm->Player.Get())) return p;
    return scene().FindObjectOfType<Player>();
}

float FixedBoss::RandomRange(float a, float b) {
    return LevelRandom::Range(random_, a, b);
}

void FixedBoss::Trigger(const char* name) {
    if (Animator* a = anim_.Get()) a->SetTrigger(name);
}

void FixedBoss::SetBool(const char* name, bool value) {
    if (Animator* a = anim_.Get()) a->SetBool(name, value);
}

// Without a GameManager the answer is false.
bool FixedBoss::GameIsPlaying() {
    const GameManager* gm = GameManager::Instance.Get();
    return gm && gm->State == GameManager::GameState::Playing;
}

void FixedBoss::TakeDamage(int damage, Vec2, GameObject*, Vec2) {
    if (isDead) return;
    // Negative damage counts as 0 and cannot heal. The subtraction is done in long long so it
    // cannot overflow, then held at INT_MIN; 30 health less 50 damage is stored as -20.
    const long long left = static_cast<long long>(currentHealth) - std::max(damage, 0);
    currentHealth = static_cast<int>(std::max<long long>(left, INT_MIN));
    if (HealthBarEnemyNew* bar = healthBar.Get())
        bar->UpdateValue(health > 0 ? static_cast<float>(currentHealth) / static_cast<float>(health) : 0.f);
    if (currentHealth < 1) {
        Die();
    } else {
        StartRoutine(BossParts::Blink(characterImage, whiteMaterial, ownTint_, blinking));
        BossParts::Sfx(hurtSound);
        Trigger("hurt");
    }
    // Runs after Die on a fatal hit, so an override finds isDead already true and can tell the two
    // cases apart.
    OnHit();
}

void FixedBoss::Die() {
    // Set first, so that from here on both TakeDamage and Play return at once.
    isDead = true;
    // A dead boss throws and swoops no more; its blink is cut short.
    StopAllRoutines();
    // The blink may have been stopped in its white half, which would leave the sprite in that
    // tint.
    if (SpriteRenderer* sr = characterImage.Get()) sr->materialTint = ownTint_;
    BossParts::Sfx(deadSound);
    Trigger("Dead");
    // Every box and circle collider on this object goes off, not just the first of each kind.
    for (BoxCollider2D* c : gameObject().GetComponents<BoxCollider2D>()) c->SetEnabled(false);
    for (CircleCollider2D* c : gameObject().GetComponents<CircleCollider2D>()) c->SetEnabled(false);
    if (Rigidbody2D* rb = body_.Get()) OnDeathBody(*rb);
    if (isBoss) {
        if (GameManager* gm = GameManager::Instance.Get()) {
            // The stars are stored before GameFinish is called, so they are in place when the
            // ending begins.
            gm->MissionStarCollected = 3;
            gm->GameFinish(0);
        }
        // An isBoss death stops here: no loot, no deadFX, and the object is not destroyed by
        // DisableBoss.
        return;
    }
    Invoke("DisableBoss", kDisableDelay);
    // The loot is spawned at once, while the object still exists; only its removal waits
    // kDisableDelay.
    Enemy::SpawnLoot(gameObject());
}

void FixedBoss::DisableBoss() {
    if (deadFX) Instantiate(scene(), deadFX, transform().position());
    scene().Destroy(&gameObject());
}

}  // namespace ms
