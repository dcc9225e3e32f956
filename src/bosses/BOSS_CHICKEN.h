#pragma once
// The chicken: it walks back and forth between leftPos and rightPos, and every
// minDelay..maxDelay seconds leaps off the top of the screen, marks the spot above the
// player with a warning, drops straight down on it and lies stunned:
//   crouch 1 s (shieldFX on, cannot be hurt from here) -> rising at jumpForce until 8 units
//   above the camera's centre -> hidden 3 s -> the warning (warningFX at the player's x near
//   the top of the screen, gone after warningTime; while the player's skill A runs at its end
//   the boss waits for it and then warningTime more) -> the drop at the warning's x ->
//   landing (hitGroundFX, every hitGroundSound, stunningFX) -> stunned stunningTime -> 1 s
//   -> walking again.
// It lands where the player stood when the warning showed, not where the player is at the
// drop. Touching it hurts by level data (a damage area on the prefab), not by this code.
//
// The leap and the drop are driven by this code at jumpForce straight up or down (a rigid
// body on the object is kept kinematic): the drop stops on the first ground under it, never
// on the player's head, and cannot pass through a thin floor at any speed.
#include <vector>

#include "bosses/ArenaBoss.h"
#include "platform/routine/Routine.h"

namespace ms {

class Rigidbody2D;

class BOSS_CHICKEN : public ArenaBoss {
    MS_COMPONENT(BOSS_CHICKEN, ArenaBoss)
  public:
    enum class Phase {
        Idle,
        Walking,
        Crouching,
        Rising,
        Hidden,
        Warning,
        Dropping,
        Stunned,
        Recovering,
        Dead
    };

    static constexpr float kCrouchTime = 1;
    static constexpr float kHiddenTime = 3;
    static constexpr float kRecoverTime = 1;
    static constexpr float kOffScreen = 8;        // units above the camera's centre
    static constexpr float kWarningBelowTop = 2;  // units below the top of the screen
    static constexpr float kGroundProbe = 1;      // the landing ray's length
    static constexpr float kLostBelow = 20;       // units under the camera's centre: no ground

    float movingSpeed = 3;
    int health = 500;
    int currentHealth = 500;
    std::vector<AudioClipRef> hitGroundSound;
    AudioClipRef jumpUpSound;
    AudioClipRef warningSound;
    AudioClipRef jumpDownSound;
    float minDelay = 4;
    float maxDelay = 6;
    float localLeftPosX = -5;
    float localRightPosX = 5;
    Handle<GameObject> shieldFX;
    PrefabRef hitGroundFX;
    float jumpForce = 100;
    float warningTime = 1.5f;
    PrefabRef warningFX;
    Vec2 leftPos;
    Vec2 rightPos;
    bool isJumpingSkill = false;

    void Play() override;
    int& CurrentHealth() override { return currentHealth; }
    int BossHealth() const override { return currentHealth; }
    int BossMaxHealth() const override { return health; }
    bool CanBeHurt() const override { return !isJumpingSkill; }
    std::string BossState() const override;

    Phase phase() const { return isDead ? Phase::Dead : phase_; }
    static const char* PhaseName(Phase p);
    // Where the last warning showed.
    Vec2 warningPoint() const { return warningPoint_; }

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<BOSS_CHICKEN>& t);

  private:
    Routine AttackCo();
    void HoldBody();
    // The main camera's centre and half height (the boss's start and 5.625 without one).
    Vec2 CameraCentre() const;
    float CameraHalfHeight() const;

    Handle<Rigidbody2D> body_;
    Phase phase_ = Phase::Idle;
    Vec2 warningPoint_;
    Vec2 start_;
};

}  // namespace ms
