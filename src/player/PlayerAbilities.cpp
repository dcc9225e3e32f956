// The hero's life: damage with the shield, god mode, knockback and the blinking grace time;
// death and respawn; the trigger-area contacts and the head check; the timed abilities
// (god mode, speed boost, teleport, triple darts, skill A, the hiding skill).
//
// Every timed overlay is a routine owned by the hero: Kill stops them all at once, and so
// does deactivating the object (the hiding skill), which is why OnDisable undoes what
// their ends would have undone.
#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameplayNames.h"
#include "core/IHeadHit.h"
#include "core/IHidingObject.h"
#include "core/IPlayerContact.h"
#include "core/IScreenDimmer.h"
#include "core/SpawnSystemHelper.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "mechanics/Controller2D.h"
#include "mechanics/GhostSprites.h"
#include "mechanics/Projectile.h"
#include "player/Player.h"
#include "player/RangeAttack.h"

namespace ms {

namespace {

constexpr float kBlinkStep = 0.1f;          // seconds of each half of a blink
constexpr float kDeathHop = 7;              // upward speed of the death hop
constexpr float kUnknownPoint = 1e-5f;      // a hit point this close to the origin is unknown
constexpr int kTripleDarts = 3;             // darts per normal throw after the triple-dart pickup
const char* const kSkillABool = "skill A";  // animation bool of the skill A pose

// The scene's skill tint, on or off; null when the scene has none.
IScreenDimmer* Dimmer(Scene& scene) {
    return scene.FindObjectOfType<IScreenDimmer>(true);
}

void PlaySound(const AudioClipRef& clip, float volume) {
    if (!clip.empty()) SoundManager::PlaySfx(clip, volume);
}

void PlaySound(const std::vector<AudioClipRef>& clips, float volume) {
    if (!clips.empty()) SoundManager::PlaySfx(clips, volume);
}

// Blink cycles (god-coloured, then white, 0.1 s each) that fit half of `seconds`.
int BlinkCycles(float seconds) {
    return static_cast<int>(seconds * 0.5f / kBlinkStep);
}

}  // namespace

// Small shared pieces ---------------------------------------------------------------------------

void Player::SetSpriteColor(Color c) {
    if (SpriteRenderer* r = imageCharacterSprite.Get()) r->color = c;
}

void Player::SetBodyAlpha(float alpha) {
    if (SpriteRenderer* r = imageCharacterSprite.Get()) r->color.a = alpha;
}

void Player::SetGodSoundVolume(float volume) {
    if (AudioSource* god = godAudioSource.Get()) god->volume = volume;
}

void Player::SetGhostTrail(bool on) {
    if (GhostSprites* g = ghostSprite_.Get()) g->SetAllowGhost(on);
}

ms::RangeAttack* Player::FindRangeAttack() {
    if (auto* r = dynamic_cast<ms::RangeAttack*>(rangeAttack.Get())) return r;
    return GetComponent<ms::RangeAttack>();
}

// Blinking -------------------------------------------------------------------------------------

// Whole dark/white cycles of the body sprite that fit in half of `time`, ending white.
Routine Player::BlinkSpriteCo(float time) {
    const int n = BlinkCycles(time);
    for (int i = 0; i < n; ++i) {
        SetSpriteColor(godBlinkColor);
        co_await WaitForSeconds{kBlinkStep};
        SetSpriteColor(Color::White());
        co_await WaitForSeconds{kBlinkStep};
    }
    SetSpriteColor(Color::White());
}

Routine Player::BlinkCo(float time) {
    isBlinking = true;
    co_await BlinkSpriteCo(time);
    isBlinking = false;
}

void Player::StartBlinking(float time) {
    StopRoutine(blinking_);
    isBlinking = true;  // at once, not at the routine's first resume
    blinking_ = StartRoutine(BlinkCo(time));
}

// Damage -------------------------------------------------------------------------------------------

void Player::TakeDamage(int damage, Vec2, GameObject* instigator, Vec2 hitPoint) {
    if (!isPlaying_ || (isDogging_ && doggeType == DoggeType::OverObject) || isBlinking || isSkillAWorking ||
        isSkillHidingWorking)
        return;
    // With the shield up or in god mode the hit is judged by the instigator's side and
    // layer; without one there is nothing to judge and the hit is dropped.
    if ((isUsingShield || GodMode) && !instigator) return;
    if (!isUsingShield || !ShieldBlocks(*instigator)) {
        if (GodMode) {
            GodCounterHit(instigator);
            return;
        }
        Hurt(damage, instigator, hitPoint);
        if (!instigator) return;
    }
    Knockback(*instigator);
}

bool Player::ShieldBlocks(const GameObject& instigator) {
    const float x = transform().position().x;
    const float ix = instigator.transform().position().x;
    const bool inFront = isFacingRight ? ix > x + kShieldFront : ix < x - kShieldFront;
    if (!inFront) return false;
    if (blockHitFx) {
        GameObject* at = blockHitFxPos.Get();
        SpawnEffect(blockHitFx, at ? at->transform().position() : transform().position());
    }
    PlaySound(blockSound, 1);
    return true;
}

void Player::GodCounterHit(GameObject* instigator) {
    const int enemies = Layers::NameToLayer(GameplayNames::kEnemiesLayer);
    if (!instigator || enemies < 0 || instigator->layer() != enemies) return;
    if (Time::time() <= lastGodDamage + godDamageRate) return;
    lastGodDamage = Time::time();
    if (auto* back = instigator->GetComponent<ICanTakeDamage>())
        back->TakeDamage(godmodeDamage, {0, 0}, &gameObject(), {0, 0});
}

void Player::Hurt(int damage, GameObject* instigator, Vec2 hitPoint) {
    PlaySound(hurtSound, hurtSoundVolume);
    if (HurtEffect) {
        Vec2 at = hitPoint;
        if (hitPoint.Length() < kUnknownPoint)
            at = instigator ? instigator->transform().position() : transform().position();
        SpawnEffect(HurtEffect, at);
    }
    health_ -= damage;
    if (health_ <= 0) {
        if (GameManager* gm = GameManager::Instance.Get())
            gm->GameOver(false);
        else
            Log::Warning("Player '" + gameObject().name() + "': health is gone but there is no GameManager");
        return;
    }
    if (Animator* a = anim.Get()) a->SetTrigger("hurt");
    StartBlinking(rateGetDmg);
}

void Player::Knockback(const GameObject& instigator) {
    // A surviving hit has just started blinking, so only a shield block and the killing
    // hit push the hero.
    if (isBlinking || GodMode) return;
    const float d = transform().position().x < instigator.transform().position().x ? -1.f : 1.f;
    velocity = {knockbackForce * d, 0};
}

void Player::GiveHealth(int hearthToGive, GameObject*) {
    health_ = std::min(health_ + hearthToGive, maxHealth);
}

// Death and respawn --------------------------------------------------------------------------------

void Player::Kill() {
    Log::Info("死亡");
    if (!isPlaying_) return;
    forceRunning = false;
    isDead = true;
    forceStannding = false;
    isPlaying_ = false;
    isUsingShield = false;
    wallSliding = false;
    input = {0, 0};
    StopAllRoutines();
    blinking_ = {};
    godMode_ = {};
    teleport_ = {};
    // A skill A cut short would leave the hero locked; end it as its routine would.
    if (isSkillAWorking) EndSkillA();
    skillA_ = {};
    speedBoosts_ = 0;
    PlaySound(deadSound, deadSoundVolume);
    SetWallSlideSound(false);
    if (Animator* a = anim.Get()) a->SetTrigger("dead");
    if (!isBlinking && !GodMode) velocity = {0, kDeathHop};
    health_ = 0;
    SetSpriteColor(Color::White());
    allowCheckWall = true;
    firstContactWall = true;
    SetGodSoundVolume(0);
    mulSpeedc = 1;
    GodMode = false;
    SetGhostTrail(false);
}

void Player::RespawnAt(Vec2 position) {
    transform().SetPosition(position);
    if (respawnFX) Instantiate(scene(), respawnFX, position);
    isDead = false;
    isPlaying_ = true;
    fd_timeCounter = 0;
    health_ = maxHealth;
    PlaySound(respawnSound, 1);
    SetGodSoundVolume(0);
    mulSpeedc = 1;
    GodMode = false;
    SetGhostTrail(false);
    ResetAnimation();
    if (Controller2D* c = controller.Get()) c->HandlePhysic = true;
    StartBlinking(kRespawnBlink);
}

void Player::GameFinish() {
    isPlaying_ = false;
    input = {0, 0};
}

void Player::OnDisable() {
    // The engine has stopped every routine of this object; undo what their ends would.
    if (isBlinking) {
        isBlinking = false;
        SetSpriteColor(Color::White());
    }
    if (GodMode) {
        GodMode = false;
        SetGodSoundVolume(0);
        SetSpriteColor(Color::White());
    }
    if (speedBoosts_ > 0) {
        speedBoosts_ = 0;
        mulSpeedc = 1;
        SetGhostTrail(false);
    }
    if (teleport_) {
        teleport_ = {};
        SetSpriteColor(Color::White());
        isPlaying_ = true;
    }
    if (isSkillAWorking) EndSkillA();
    forceStannding = false;
}

// Contacts of the trigger area --------------------------------------------------------------------

void Player::OnTriggerEnter2D(Collider2D& other) {
    if (isPlaying_) ContactEnter(other.gameObject());
}

void Player::OnTriggerStay2D(Collider2D& other) {
    if (isPlaying_) ContactStay(other.gameObject());
}

void Player::OnCollisionStay2D(const Collision2D& collision) {
    if (isPlaying_ && collision.gameObject) ContactStay(*collision.gameObject);
}

void Player::ContactEnter(GameObject& other) {
    other.ForEachComponent<IPlayerContact>([](IPlayerContact& c) { c.OnPlayerContactEnter(); });
    GameManager* game = GameManager::Instance.Get();
    if (game && other.CompareTag(GameplayNames::kCheckpointTag)) {
        // The respawn point is the ground under the checkpoint; over a pit, the checkpoint.
        const Vec2 from = other.transform().position();
        const RaycastHit2D ground =
            Physics2D::Raycast(scene(), from, Vec2::Down(), kCheckpointRay, game->groundLayer);
        game->currentCheckpoint = ground ? ground.point : from;
    }
    if (game && other.CompareTag(GameplayNames::kDeadZoneTag)) game->GameOver(false);
    // The frame of entering is a frame of staying as well (a pickup is taken at once).
    if (isPlaying_) ContactStay(other);
}

void Player::ContactStay(GameObject& other) {
    other.ForEachComponent<IPlayerContact>([](IPlayerContact& c) { c.OnPlayerContactStay(); });
}

void Player::CheckBlock() {
    Controller2D* motor = controller.Get();
    const BoxCollider2D* box = motor ? motor->boxcollider.Get() : nullptr;
    if (!box) box = GetComponent<BoxCollider2D>();
    if (!box) return;
    const int platformLayer = Layers::NameToLayer(GameplayNames::kPlatformLayer);
    if (platformLayer < 0) return;
    const LayerMask platform = LayerMask::Layer(platformLayer);
    const Bounds2D b = box->bounds();
    for (const Vec2 from : {Vec2{b.center().x, b.max.y}, Vec2{b.min.x, b.max.y}, Vec2{b.max.x, b.max.y}}) {
        const RaycastHit2D hit = Physics2D::Raycast(scene(), from, Vec2::Up(), kHeadRay, platform,
                                                    QueryOptions{.queriesHitTriggers = false});
        if (!hit || !hit.gameObject) continue;
        hit.gameObject->ForEachComponent<IHeadHit>([](IHeadHit& h) { h.OnHeadHit(); });
    }
}

// God mode, speed boost, teleport, triple darts ------------------------------------------------

void Player::InitGodmode() {
    if (GodMode) return;
    GodMode = true;
    SetGodSoundVolume(1);
    StopRoutine(godMode_);
    godMode_ = StartRoutine(GodModeCo());
}

Routine Player::GodModeCo() {
    if (godEffectType == GodType::FX) {
        co_await WaitForSeconds{godTimer};
    } else {
        co_await BlinkSpriteCo(godTimer);
    }
    SetGodSoundVolume(0);
    GodMode = false;
}

void Player::SpeedBoost(float Xspeed, float time, bool allowEffect) {
    XXspeed = Xspeed;
    XXtime = time;
    // Boosts overlap: each runs on its own and the first to end resets the speed.
    ++speedBoosts_;
    StartRoutine(SpeedBoostCo(allowEffect));
}

Routine Player::SpeedBoostCo(bool allowEffect) {
    mulSpeedc = XXspeed;
    if (allowEffect) SetGhostTrail(true);
    const float seconds = XXtime;
    co_await WaitForSeconds{seconds};
    mulSpeedc = 1;
    SetGhostTrail(false);
    if (speedBoosts_ > 0) --speedBoosts_;
}

void Player::Teleport(GameObject& newPos, float timer) {
    StopRoutine(teleport_);
    teleport_ = StartRoutine(TeleportCo(Handle<GameObject>(&newPos), newPos.transform().position(), timer));
}

Routine Player::TeleportCo(Handle<GameObject> newPos, Vec2 fallback, float timer) {
    input = {0, 0};
    isPlaying_ = false;
    for (float alpha = 1; alpha > 0;) {
        alpha = std::clamp(alpha - kTeleportFade * Time::deltaTime(), 0.f, 1.f);
        SetBodyAlpha(alpha);
        co_await NextFrame{};
    }
    const GameObject* target = newPos.Get();
    transform().SetPosition(target ? target->transform().position() : fallback);
    co_await WaitForSeconds{timer};
    // One frame of playing lets the level see the hero at its new place before the fade-in.
    isPlaying_ = true;
    co_await NextFrame{};
    isPlaying_ = false;
    for (float alpha = 0; alpha < 1;) {
        alpha = std::clamp(alpha + kTeleportFade * Time::deltaTime(), 0.f, 1.f);
        SetBodyAlpha(alpha);
        co_await NextFrame{};
    }
    SetSpriteColor(Color::White());
    isPlaying_ = true;
    teleport_ = {};
}

void Player::SetTripleDarts() {
    if (ms::RangeAttack* r = FindRangeAttack())
        r->normalSpeadBullet = kTripleDarts;
    else
        Log::Warning("Player '" + gameObject().name() +
                     "': no RangeAttack on the object; the triple darts are lost");
}

// Skills and the shield -----------------------------------------------------------------------------

bool Player::BeginSkillA() {
    if (isSkillAWorking || isSkillHidingWorking || isUsingShield) return false;
    isSkillAWorking = true;  // at once: the hero stops updating and cannot be hurt
    skillA_ = StartRoutine(SkillACo());
    return true;
}

Routine Player::SkillACo() {
    isSkillAWorking = true;
    if (IScreenDimmer* dim = Dimmer(scene())) dim->Show(kSkillADimmer);
    co_await WaitForSeconds{skillADelay};
    if (Animator* a = anim.Get()) a->SetBool(kSkillABool, true);
    PlaySound(skillASoundBegin, 1);
    co_await WaitForSeconds{kSkillAHold};
    if (IScreenDimmer* dim = Dimmer(scene())) dim->Hide(kSkillADimmer);
    co_await WaitForSeconds{skillADuration};
    if (Animator* a = anim.Get()) a->SetBool(kSkillABool, false);
    isSkillAWorking = false;
}

void Player::EndSkillA() {
    StopRoutine(skillA_);
    if (Animator* a = anim.Get()) a->SetBool(kSkillABool, false);
    // The dimmer may already be off (the scene is closing); then there is nothing to fade.
    IScreenDimmer* dim = Dimmer(scene());
    if (dim && dim->CanFade()) dim->Hide(kSkillADimmer);
    isSkillAWorking = false;
}

void Player::AnimSkillActionA() {
    PlaySound(skillASoundAction, 1);
    if (!skillAProjectile) return;
    const Vec2 direction{transform().localScale().x > 0 ? 1.f : -1.f, 0};
    GameObject* shot = SpawnSystemHelper::GetNextObject(skillAProjectile, false);
    if (!shot) return;  // the pool has said why
    ms::RangeAttack* range = FindRangeAttack();
    GameObject* firePoint = range ? range->FirePoint.Get() : nullptr;
    shot->transform().SetPosition(firePoint ? firePoint->transform().position() : transform().position());
    auto* projectile = shot->GetComponent<Projectile>();
    if (!projectile) {
        Log::Error("Player '" + gameObject().name() + "': skillAProjectile '" + shot->name() +
                   "' has no Projectile; the skill A shot is skipped");
        return;
    }
    projectile->Initialize(&gameObject(), direction, {0, 0}, false, false, skillADamage,
                           skillAProjectileSpeed);
    shot->SetActive(true);
}

bool Player::BeginSkillB() {
    return true;
}

bool Player::BeginSkillHide() {
    if (isSkillAWorking || isSkillHidingWorking || isUsingShield) return false;
    if (!skillHideObject) {
        Log::Error("Player '" + gameObject().name() +
                   "': skillHideObject is not set; the hiding skill is refused");
        return false;
    }
    isSkillHidingWorking = true;
    PlaySound(skillHideSound, 1);
    GameObject* stone = Instantiate(scene(), skillHideObject, transform().position(), 0);
    hidingObjTemp = stone;
    IHidingObject* hiding = stone ? stone->GetComponent<IHidingObject>() : nullptr;
    if (!hiding) {
        // Nothing would ever end the skill; give the hero back at once.
        Log::Error("Player '" + gameObject().name() +
                   "': skillHideObject has no HidingStoneObj; hiding ends at once");
        if (stone) scene().Destroy(stone);
        hidingObjTemp = {};
        isSkillHidingWorking = false;
        return false;
    }
    hiding->BeginCountingDown(skillHideTimer);
    return true;
}

void Player::HidingOff() {
    GameObject* stone = hidingObjTemp.Get();
    if (!stone) return;
    // The stone's early end moves the level's player to it, calls SkillHidingEnd, shows its
    // end effect and destroys itself.
    if (auto* hiding = stone->GetComponent<IHidingObject>()) hiding->Done();
    hidingObjTemp = {};
}

void Player::SkillHidingEnd() {
    PlaySound(skillHideSound, 1);
    isSkillHidingWorking = false;
    gameObject().SetActive(true);
}

void Player::UseShield(bool use) {
    isUsingShield = use;
}

}  // namespace ms
