#pragma once
// What the bosses of fixed behaviour (the chicken, the hog rider) share: their health with
// the floating "HealthBar" over them, the hurt reaction, the facing by x scale (right while
// positive; the engine mirrors by scale), the stun effect, and the death that always
// finishes the level (BossFinale). Hits count only once the fight has started (Play) and
// while CanBeHurt; only the damage of a hit is used.
//
// The listener events do nothing but IGameOver, which stops every timed routine: the level
// is over then. A continue offer never raises it, so the fight goes on after a continue.
#include <random>
#include <string>
#include <vector>

#include "bosses/BossFinale.h"
#include "bosses/BossManager.h"
#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"

namespace ms {

class Animator;
class HealthBarEnemyNew;
class Player;

class ArenaBoss : public BossManager, public ICanTakeDamage, public IListener {
    MS_COMPONENT(ArenaBoss, BossManager)
  public:
    static constexpr float kHurtVolume = 0.7f;

    Vec2 healthBarOffset{0, 1.5f};
    Handle<HealthBarEnemyNew> healthBar;  // created on the first frame
    float _eqTime = 0.3f;
    float _eqSpeed = 60;
    float _eqSize = 1.5f;
    AudioClipRef attackSound;
    AudioClipRef deadSound;
    AudioClipRef hurtSound;
    bool isDead = false;
    bool isPlaying = false;
    Handle<GameObject> stunningFX;  // shown while stunned
    float stunningTime = 3;
    Vec2 _direction{1, 0};  // facing: (1, 0) right, (-1, 0) left
    PrefabRef dieExplosionFX;
    Vec2 dieExplosionSize{2, 3};
    AudioClipRef dieExplosionSound;

    // Each boss keeps its own health fields (their defaults differ); hits lower this one,
    // and BossHealth / BossMaxHealth read them.
    virtual int& CurrentHealth() = 0;
    // False while the boss shrugs hits off (the chicken from its crouch to its recovery).
    virtual bool CanBeHurt() const { return true; }

    bool IsFighting() const override { return isPlaying && !isDead; }

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    bool isFacingRight() const;
    // Death explosions shown so far.
    int explosions() const { return explosions_; }

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override { StopAllRoutines(); }
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    void Start() override;
    static void Reflect(TypeBuilder<ArenaBoss>& t);

  protected:
    // Negates _direction and mirrors the sprite.
    void Turn();
    // Turns when the player is behind the boss; true when it turned.
    bool LookAtPlayer();
    Player* ThePlayer() const;
    bool PlayerSkillA() const;
    bool PlayerFinished() const;
    static bool GameIsPlaying();
    void SetBool(const char* name, bool value);
    void Trigger(const char* name);
    // The animation runs (true) or is frozen.
    void SetAnimationRunning(bool running);
    void ShowStunning(bool shown);
    float RandomRange(float a, float b);
    static void Sfx(const AudioClipRef& clip, float volume = 1);
    static void SfxAll(const std::vector<AudioClipRef>& clips);
    Animator* animator() const;

  private:
    void Die();

    Handle<Animator> anim_;
    int explosions_ = 0;
    std::mt19937 random_;
};

}  // namespace ms
