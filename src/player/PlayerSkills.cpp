#include "player/PlayerSkills.h"

#include <algorithm>

#include "core/IHidingObject.h"
#include "core/IScreenDimmer.h"
#include "core/SpawnSystemHelper.h"
#include "mechanics/Projectile.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"
#include "player/RangeAttack.h"

namespace ms {

namespace {

constexpr int kTripleDarts = 3;             // darts per normal throw after the triple-dart pickup
const char* const kSkillABool = "skill A";  // animation bool of the skill A pose

// The scene's skill tint, on or off; null when the scene has none.
IScreenDimmer* Dimmer(Scene& scene) {
    return scene.FindObjectOfType<IScreenDimmer>(true);
}

}  // namespace

// Small shared pieces ---------------------------------------------------------------------------

void PlayerSkills::SetBodyAlpha(float alpha) {
    if (SpriteRenderer* r = hero_.imageCharacterSprite.Get()) r->color.a = alpha;
}

void PlayerSkills::SetGodSoundVolume(float volume) {
    if (AudioSource* god = hero_.godAudioSource.Get()) god->volume = volume;
}

ms::RangeAttack* PlayerSkills::FindRangeAttack() {
    if (auto* r = dynamic_cast<ms::RangeAttack*>(hero_.rangeAttack.Get())) return r;
    return hero_.GetComponent<ms::RangeAttack>();
}

// Death, respawn, deactivation -----------------------------------------------------------------

void PlayerSkills::OnRoutinesStopped() {
    godMode_ = {};
    teleport_ = {};
    // A skill A cut short would leave the hero locked; end it as its routine would.
    if (hero_.isSkillAWorking) EndSkillA();
    skillA_ = {};
    speedBoosts_ = 0;
}

void PlayerSkills::EndOverlays() {
    SetGodSoundVolume(0);
    hero_.mulSpeedc = 1;
    hero_.GodMode = false;
    hero_.SetGhostTrail(false);
}

void PlayerSkills::OnDisable() {
    Player& h = hero_;
    if (h.GodMode) {
        h.GodMode = false;
        SetGodSoundVolume(0);
        h.SetSpriteColor(Color::White());
    }
    if (speedBoosts_ > 0) {
        speedBoosts_ = 0;
        h.mulSpeedc = 1;
        h.SetGhostTrail(false);
    }
    if (teleport_) {
        teleport_ = {};
        h.SetSpriteColor(Color::White());
        h.isPlaying_ = true;
    }
    if (h.isSkillAWorking) EndSkillA();
}

// God mode, speed boost, teleport, triple darts ------------------------------------------------

void PlayerSkills::InitGodmode() {
    Player& h = hero_;
    if (h.GodMode) return;
    h.GodMode = true;
    SetGodSoundVolume(1);
    h.StopRoutine(godMode_);
    godMode_ = h.StartRoutine(GodModeCo());
}

Routine PlayerSkills::GodModeCo() {
    if (hero_.godEffectType == Player::GodType::FX) {
        co_await WaitForSeconds{hero_.godTimer};
    } else {
        co_await hero_.life_.BlinkSpriteCo(hero_.godTimer);
    }
    SetGodSoundVolume(0);
    hero_.GodMode = false;
}

void PlayerSkills::SpeedBoost(float Xspeed, float time, bool allowEffect) {
    hero_.XXspeed = Xspeed;
    hero_.XXtime = time;
    // Boosts overlap: each runs on its own and the first to end resets the speed.
    ++speedBoosts_;
    hero_.StartRoutine(SpeedBoostCo(allowEffect));
}

Routine PlayerSkills::SpeedBoostCo(bool allowEffect) {
    hero_.mulSpeedc = hero_.XXspeed;
    if (allowEffect) hero_.SetGhostTrail(true);
    const float seconds = hero_.XXtime;
    co_await WaitForSeconds{seconds};
    hero_.mulSpeedc = 1;
    hero_.SetGhostTrail(false);
    if (speedBoosts_ > 0) --speedBoosts_;
}

void PlayerSkills::Teleport(GameObject& newPos, float timer) {
    hero_.StopRoutine(teleport_);
    teleport_ =
        hero_.StartRoutine(TeleportCo(Handle<GameObject>(&newPos), newPos.transform().position(), timer));
}

Routine PlayerSkills::TeleportCo(Handle<GameObject> newPos, Vec2 fallback, float timer) {
    Player& h = hero_;
    h.input = {0, 0};
    h.isPlaying_ = false;
    for (float alpha = 1; alpha > 0;) {
        alpha = std::clamp(alpha - Player::kTeleportFade * Time::deltaTime(), 0.f, 1.f);
        SetBodyAlpha(alpha);
        co_await NextFrame{};
    }
    const GameObject* target = newPos.Get();
    h.transform().SetPosition(target ? target->transform().position() : fallback);
    co_await WaitForSeconds{timer};
    // One frame of playing lets the level see the hero at its new place before the fade-in.
    h.isPlaying_ = true;
    co_await NextFrame{};
    h.isPlaying_ = false;
    for (float alpha = 0; alpha < 1;) {
        alpha = std::clamp(alpha + Player::kTeleportFade * Time::deltaTime(), 0.f, 1.f);
        SetBodyAlpha(alpha);
        co_await NextFrame{};
    }
    h.SetSpriteColor(Color::White());
    h.isPlaying_ = true;
    teleport_ = {};
}

void PlayerSkills::SetTripleDarts() {
    if (ms::RangeAttack* r = FindRangeAttack())
        r->normalSpeadBullet = kTripleDarts;
    else
        Log::Warning("Player '" + hero_.gameObject().name() +
                     "': no RangeAttack on the object; the triple darts are lost");
}

// Skills ---------------------------------------------------------------------------------------------

bool PlayerSkills::BeginSkillA() {
    Player& h = hero_;
    if (h.isSkillAWorking || h.isSkillHidingWorking || h.isUsingShield) return false;
    h.isSkillAWorking = true;  // at once: the hero stops updating and cannot be hurt
    skillA_ = h.StartRoutine(SkillACo());
    return true;
}

Routine PlayerSkills::SkillACo() {
    Player& h = hero_;
    h.isSkillAWorking = true;
    if (IScreenDimmer* dim = Dimmer(h.scene())) dim->Show(Player::kSkillADimmer);
    co_await WaitForSeconds{h.skillADelay};
    if (Animator* a = h.anim.Get()) a->SetBool(kSkillABool, true);
    Player::PlaySound(h.skillASoundBegin, 1);
    co_await WaitForSeconds{Player::kSkillAHold};
    if (IScreenDimmer* dim = Dimmer(h.scene())) dim->Hide(Player::kSkillADimmer);
    co_await WaitForSeconds{h.skillADuration};
    if (Animator* a = h.anim.Get()) a->SetBool(kSkillABool, false);
    h.isSkillAWorking = false;
}

void PlayerSkills::EndSkillA() {
    Player& h = hero_;
    h.StopRoutine(skillA_);
    if (Animator* a = h.anim.Get()) a->SetBool(kSkillABool, false);
    // The dimmer may already be off (the scene is closing); then there is nothing to fade.
    IScreenDimmer* dim = Dimmer(h.scene());
    if (dim && dim->CanFade()) dim->Hide(Player::kSkillADimmer);
    h.isSkillAWorking = false;
}

void PlayerSkills::AnimSkillActionA() {
    Player& h = hero_;
    Player::PlaySound(h.skillASoundAction, 1);
    if (!h.skillAProjectile) return;
    const Vec2 direction{h.transform().localScale().x > 0 ? 1.f : -1.f, 0};
    GameObject* shot = SpawnSystemHelper::GetNextObject(h.skillAProjectile, false);
    if (!shot) return;  // the pool has said why
    ms::RangeAttack* range = FindRangeAttack();
    GameObject* firePoint = range ? range->FirePoint.Get() : nullptr;
    shot->transform().SetPosition(firePoint ? firePoint->transform().position() : h.transform().position());
    auto* projectile = shot->GetComponent<Projectile>();
    if (!projectile) {
        Log::Error("Player '" + h.gameObject().name() + "': skillAProjectile '" + shot->name() +
                   "' has no Projectile; the skill A shot is skipped");
        return;
    }
    projectile->Initialize(&h.gameObject(), direction, {0, 0}, false, false, h.skillADamage,
                           h.skillAProjectileSpeed);
    shot->SetActive(true);
}

bool PlayerSkills::BeginSkillB() {
    return true;
}

bool PlayerSkills::BeginSkillHide() {
    Player& h = hero_;
    if (h.isSkillAWorking || h.isSkillHidingWorking || h.isUsingShield) return false;
    // The stone stands where the hero stood and does not fall: in the air it would hang
    // there for the whole hiding time, so the hero hides only with its feet on the ground.
    if (!h.isGrounded()) return false;
    if (!h.skillHideObject) {
        Log::Error("Player '" + h.gameObject().name() +
                   "': skillHideObject is not set; the hiding skill is refused");
        return false;
    }
    h.isSkillHidingWorking = true;
    Player::PlaySound(h.skillHideSound, 1);
    GameObject* stone = Instantiate(h.scene(), h.skillHideObject, h.transform().position(), 0);
    h.hidingObjTemp = stone;
    IHidingObject* hiding = stone ? stone->GetComponent<IHidingObject>() : nullptr;
    if (!hiding) {
        // Nothing would ever end the skill; give the hero back at once.
        Log::Error("Player '" + h.gameObject().name() +
                   "': skillHideObject has no HidingStoneObj; hiding ends at once");
        if (stone) h.scene().Destroy(stone);
        h.hidingObjTemp = {};
        h.isSkillHidingWorking = false;
        return false;
    }
    hiding->BeginCountingDown(h.skillHideTimer);
    return true;
}

void PlayerSkills::HidingOff() {
    GameObject* stone = hero_.hidingObjTemp.Get();
    if (!stone) return;
    // The stone's early end moves the level's player to it, calls SkillHidingEnd, shows its
    // end effect and destroys itself.
    if (auto* hiding = stone->GetComponent<IHidingObject>()) hiding->Done();
    hero_.hidingObjTemp = {};
}

void PlayerSkills::SkillHidingEnd() {
    Player::PlaySound(hero_.skillHideSound, 1);
    hero_.isSkillHidingWorking = false;
    hero_.gameObject().SetActive(true);
}

}  // namespace ms
