/*
 * Gives the derived bosses their common start-up, facing, helper calls and damage path. Start
 * fills the health, takes the facing from the sprite's x scale and hangs the bar over the boss.
 * TakeDamage then lowers the derived class's health through the CurrentHealth reference, redraws
 * the bar and ends in either the hurt reaction or Die. Die clears the pending routines and invokes
 * before it starts the BossFinale routine, which draws from the boss's own random generator. The
 * animator, bar and stun effect are looked up through handles at each use, so a missing one only
 * skips its step.
 */
#include "bosses/ArenaBoss.h"

#include <algorithm>
#include <climits>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "enemies/HealthBarEnemyNew.h"
#include "level/LevelRandom.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(ArenaBoss)

namespace {
constexpr const char* kHealthBarResource = "HealthBar";
}

void ArenaBoss::Reflect(TypeBuilder<ArenaBoss>& t) {
    t.Field("healthBarOffset", &ArenaBoss::healthBarOffset)
        .Field("healthBar", &ArenaBoss::healthBar)
        .Field("_eqTime", &ArenaBoss::_eqTime)
        .Field("_eqSpeed", &ArenaBoss::_eqSpeed)
        .Field("_eqSize", &ArenaBoss::_eqSize)
        .Field("attackSound", &ArenaBoss::attackSound)
        .Field("deadSound", &ArenaBoss::deadSound)
        .Field("hurtSound", &ArenaBoss::hurtSound)
        .Field("isDead", &ArenaBoss::isDead)
        .Field("isPlaying", &ArenaBoss::isPlaying)
        .Field("stunningFX", &ArenaBoss::stunningFX)
        .Field("stunningTime", &ArenaBoss::stunningTime)
        .Field("_direction", &ArenaBoss::_direction)
        .Field("dieExplosionFX", &ArenaBoss::dieExplosionFX)
        .Field("dieExplosionSize", &ArenaBoss::dieExplosionSize)
        .Field("dieExplosionSound", &ArenaBoss::dieExplosionSound);
}

// Overwrites the current health and _direction, so values set on them earlier do not survive the
// first frame.
void ArenaBoss::Start() {
    anim_ = GetComponent<Animator>();
    // Seeds the generator shared by RandomRange and the death finale; a draw made before this line
    // would not follow the seed.
    random_.seed(LevelRandom::SeedFor(gameObject()));
    CurrentHealth() = BossMaxHealth();
    _direction = Vec2{isFacingRight() ? 1.f : -1.f, 0};
    ShowStunning(false);
    if (const std::shared_ptr<const Prefab> bar = Resources::Load(kHealthBarResource)) {
        if (GameObject* o = Instantiate(scene(), *bar, healthBarOffset)) {
            healthBar = o->GetComponent<HealthBarEnemyNew>();
            if (HealthBarEnemyNew* b = healthBar.Get()) b->Init(&gameObject(), healthBarOffset);
        }
    } else {
        Log::Warning(LogPrefix() + ": no resource \"HealthBar\"; the boss fights without its bar");
    }
}

// ---- helpers ---------------------------------------------------------------------------

bool ArenaBoss::isFacingRight() const {
    return transform().localScale().x > 0;
}

void ArenaBoss::Turn() {
    _direction = -_direction;
    Vec2 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

// Compares x positions only. A boss at x 5 facing right turns for a player at x 3 and returns
// true; at equal x, or without a player, it keeps its facing and returns false.
bool ArenaBoss::LookAtPlayer() {
    const Player* p = ThePlayer();
    if (!p) return false;
    const float px = p->transform().position().x;
    const float x = transform().position().x;
    if ((isFacingRight() && px < x) || (!isFacingRight() && px > x)) {
        Turn();
        return true;
    }
    return false;
}

// Prefers the player the game manager holds; the cast yields null when that object is not a
// Player, and the scene search then decides. Can return null, so callers must check.
Player* ArenaBoss::ThePlayer() const {
    if (const GameManager* gm = GameManager::Instance.Get())
        if (auto* p = dynamic_cast<Player*>(gm->Player.Get())) return p;
    return scene().FindObjectOfType<Player>();
}

bool ArenaBoss::PlayerSkillA() const {
    const Player* p = ThePlayer();
    return p && p->isSkillAWorking;
}

bool ArenaBoss::PlayerFinished() const {
    const Player* p = ThePlayer();
    return p && p->isFinish();
}

bool ArenaBoss::GameIsPlaying() {
    const GameManager* gm = GameManager::Instance.Get();
    return gm && gm->State == GameManager::GameState::Playing;
}

Animator* ArenaBoss::animator() const {
    return anim_.Get();
}

void ArenaBoss::SetBool(const char* name, bool value) {
    if (Animator* a = anim_.Get()) a->SetBool(name, value);
}

void ArenaBoss::Trigger(const char* name) {
    if (Animator* a = anim_.Get()) a->SetTrigger(name);
}

// Freezes by disabling the animator component, and touches it only when the state really changes.
void ArenaBoss::SetAnimationRunning(bool running) {
    if (Animator* a = anim_.Get(); a && a->enabled() != running) a->SetEnabled(running);
}

void ArenaBoss::ShowStunning(bool shown) {
    if (GameObject* fx = stunningFX.Get()) fx->SetActive(shown);
}

float ArenaBoss::RandomRange(float a, float b) {
    return LevelRandom::Range(random_, a, b);
}

void ArenaBoss::Sfx(const AudioClipRef& clip, float volume) {
    if (!clip.empty()) SoundManager::PlaySfx(clip, volume);
}

// Starts the whole list at once at full volume, unlike the list form of SoundManager::PlaySfx,
// which picks one clip.
void ArenaBoss::SfxAll(const std::vector<AudioClipRef>& clips) {
    for (const AudioClipRef& c : clips) Sfx(c);
}

// ---- damage and death ------------------------------------------------------------------

void ArenaBoss::TakeDamage(int damage, Vec2, GameObject*, Vec2) {
    if (!isPlaying || isDead || !CanBeHurt()) return;
    int& current = CurrentHealth();
    // Negative damage counts as 0, so a hit cannot heal: health 10 hit for -5 stays 10. The
    // subtraction runs in long long to keep a huge damage value from overflowing int.
    const long long left = static_cast<long long>(current) - std::max(damage, 0);
    current = static_cast<int>(std::max<long long>(left, INT_MIN));
    // The bar takes a fraction, 30 of 120 giving 0.25; a maximum of 0 or less shows an empty bar
    // instead of dividing by it.
    const int most = BossMaxHealth();
    if (HealthBarEnemyNew* b = healthBar.Get())
        b->UpdateValue(most > 0 ? static_cast<float>(current) / static_cast<float>(most) : 0.f);
    if (current < 1) {
        Die();
        return;
    }
    Trigger("hurt");
    Sfx(hurtSound, kHurtVolume);
}

// Sets isDead first, which makes TakeDamage ignore further hits. The routines are stopped before
// the finale starts, since stopping them later would end the finale as well.
void ArenaBoss::Die() {
    isDead = true;
    StopAllRoutines();
    CancelInvoke();
    SetBool("isDead", true);
    ShowStunning(false);
    // Its children's too: a contact-damage area left on would hurt the hero, whose input is
    // already off, all through the ending.
    for (BoxCollider2D* c : gameObject().GetComponentsInChildren<BoxCollider2D>(true)) c->SetEnabled(false);
    for (CircleCollider2D* c : gameObject().GetComponentsInChildren<CircleCollider2D>(true))
        c->SetEnabled(false);
    const BossFinale finale{dieExplosionFX, dieExplosionSize, dieExplosionSound, _eqTime,
                            _eqSpeed,       _eqSize,          deadSound};
    StartRoutine(BossFinale::Run(*this, finale, random_, explosions_));
}

}  // namespace ms
