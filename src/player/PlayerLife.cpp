#include "player/PlayerLife.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameplayNames.h"
#include "core/ICanTakeDamage.h"
#include "core/LevelMapType.h"
#include "mechanics/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

namespace {

constexpr float kBlinkStep = 0.1f;      // seconds of each half of a blink
constexpr float kDeathHop = 7;          // upward speed of the death hop
constexpr float kUnknownPoint = 1e-5f;  // a hit point this close to the origin is unknown

// Blink cycles (god-coloured, then white, 0.1 s each) that fit half of `seconds`.
int BlinkCycles(float seconds) {
    return static_cast<int>(seconds * 0.5f / kBlinkStep);
}

}  // namespace

// Blinking -------------------------------------------------------------------------------------

// Whole dark/white cycles of the body sprite that fit in half of `time`, ending white.
Routine PlayerLife::BlinkSpriteCo(float time) {
    const int n = BlinkCycles(time);
    for (int i = 0; i < n; ++i) {
        hero_.SetSpriteColor(hero_.godBlinkColor);
        co_await WaitForSeconds{kBlinkStep};
        hero_.SetSpriteColor(Color::White());
        co_await WaitForSeconds{kBlinkStep};
    }
    hero_.SetSpriteColor(Color::White());
}

Routine PlayerLife::BlinkCo(float time) {
    hero_.isBlinking = true;
    co_await BlinkSpriteCo(time);
    hero_.isBlinking = false;
}

void PlayerLife::StartBlinking(float time) {
    hero_.StopRoutine(blinking_);
    hero_.isBlinking = true;  // at once, not at the routine's first resume
    blinking_ = hero_.StartRoutine(BlinkCo(time));
}

void PlayerLife::OnDisable() {
    if (hero_.isBlinking) {
        hero_.isBlinking = false;
        hero_.SetSpriteColor(Color::White());
    }
}

// Damage -------------------------------------------------------------------------------------------

void PlayerLife::TakeDamage(int damage, GameObject* instigator, Vec2 hitPoint) {
    Player& h = hero_;
    if (!h.isPlaying_ || (h.isDogging_ && h.doggeType == Player::DoggeType::OverObject) || h.isBlinking ||
        h.isSkillAWorking || h.isSkillHidingWorking)
        return;
    // With the shield up or in god mode the hit is judged by the instigator's side and
    // layer; without one there is nothing to judge and the hit is dropped.
    if ((h.isUsingShield || h.GodMode) && !instigator) return;
    if (!h.isUsingShield || !ShieldBlocks(*instigator)) {
        if (h.GodMode) {
            GodCounterHit(instigator);
            return;
        }
        Hurt(damage, instigator, hitPoint);
        if (!instigator) return;
    }
    Knockback(*instigator);
}

bool PlayerLife::ShieldBlocks(const GameObject& instigator) {
    Player& h = hero_;
    const float x = h.transform().position().x;
    const float ix = instigator.transform().position().x;
    const bool inFront = h.isFacingRight ? ix > x + Player::kShieldFront : ix < x - Player::kShieldFront;
    if (!inFront) return false;
    if (h.blockHitFx) {
        GameObject* at = h.blockHitFxPos.Get();
        h.SpawnEffect(h.blockHitFx, at ? at->transform().position() : h.transform().position());
    }
    Player::PlaySound(h.blockSound, 1);
    return true;
}

void PlayerLife::GodCounterHit(GameObject* instigator) {
    Player& h = hero_;
    const int enemies = Layers::NameToLayer(GameplayNames::kEnemiesLayer);
    if (!instigator || enemies < 0 || instigator->layer() != enemies) return;
    if (Time::time() <= h.lastGodDamage + h.godDamageRate) return;
    h.lastGodDamage = Time::time();
    if (auto* back = instigator->GetComponent<ICanTakeDamage>())
        back->TakeDamage(h.godmodeDamage, {0, 0}, &h.gameObject(), {0, 0});
}

void PlayerLife::Hurt(int damage, GameObject* instigator, Vec2 hitPoint) {
    Player& h = hero_;
    Player::PlaySound(h.hurtSound, h.hurtSoundVolume);
    if (h.HurtEffect) {
        Vec2 at = hitPoint;
        if (hitPoint.Length() < kUnknownPoint)
            at = instigator ? instigator->transform().position() : h.transform().position();
        h.SpawnEffect(h.HurtEffect, at);
    }
    h.health_ -= damage;
    if (h.health_ <= 0) {
        if (GameManager* gm = GameManager::Instance.Get())
            gm->GameOver(false);
        else
            Log::Warning("Player '" + h.gameObject().name() +
                         "': health is gone but there is no GameManager");
        return;
    }
    if (Animator* a = h.anim.Get()) a->SetTrigger("hurt");
    StartBlinking(h.rateGetDmg);
}

void PlayerLife::Knockback(const GameObject& instigator) {
    Player& h = hero_;
    // A surviving hit has just started blinking, so only a shield block and the killing
    // hit push the hero.
    if (h.isBlinking || h.GodMode) return;
    const float d = h.transform().position().x < instigator.transform().position().x ? -1.f : 1.f;
    h.velocity = {h.knockbackForce * d, 0};
}

void PlayerLife::GiveHealth(int hearts) {
    hero_.health_ = std::min(hero_.health_ + hearts, hero_.maxHealth);
}

// Death and respawn --------------------------------------------------------------------------------

void PlayerLife::Kill() {
    Player& h = hero_;
    Log::Info("死亡");
    if (!h.isPlaying_) return;
    h.forceRunning = false;
    h.isDead = true;
    h.forceStannding = false;
    h.isPlaying_ = false;
    h.isUsingShield = false;
    h.wallSliding = false;
    h.input = {0, 0};
    h.StopAllRoutines();
    blinking_ = {};
    h.skills_.OnRoutinesStopped();
    Player::PlaySound(h.deadSound, h.deadSoundVolume);
    h.wall_.SetSound(false);
    if (Animator* a = h.anim.Get()) a->SetTrigger("dead");
    if (!h.isBlinking && !h.GodMode) h.velocity = {0, kDeathHop};
    h.health_ = 0;
    h.SetSpriteColor(Color::White());
    h.allowCheckWall = true;
    h.firstContactWall = true;
    h.skills_.EndOverlays();
}

void PlayerLife::RespawnAt(Vec2 position) {
    Player& h = hero_;
    h.transform().SetPosition(position);
    if (h.respawnFX) Instantiate(h.scene(), h.respawnFX, position);
    h.isDead = false;
    h.isPlaying_ = true;
    // Death stopped the forced run, and a continue raises no new IPlay: without this the
    // hero of a runner level would stand still at his checkpoint after every continue.
    h.forceRunning = LevelMapType::IsRunner(h.scene());
    h.fd_timeCounter = 0;
    h.health_ = h.maxHealth;
    Player::PlaySound(h.respawnSound, 1);
    h.skills_.EndOverlays();
    h.ResetAnimation();
    if (Controller2D* c = h.controller.Get()) c->HandlePhysic = true;
    StartBlinking(Player::kRespawnBlink);
}

}  // namespace ms
