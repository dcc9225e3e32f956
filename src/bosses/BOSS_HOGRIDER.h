#pragma once
// The hog rider: after Play it waits 0.5..1 s, then turns to the player and charges at
// runningSpeed until it runs into a wall (its motor's side collision in the charge's
// direction); the wall hit shakes the screen, plays every hitWallSound, shows stunningFX
// and hitWallFX 1.5 units above it, and stuns it for stunningTime while it keeps pressing
// against the wall. Then detectSound, it turns to the player, stops and waits
// minDelay..maxDelay s before the next charge. It moves with its Controller2D and falls
// with `gravity`. Touching it hurts by level data (a damage area on the prefab).
#include "bosses/ArenaBoss.h"
#include "platform/routine/Routine.h"

namespace ms {

class Controller2D;

class BOSS_HOGRIDER : public ArenaBoss {
    MS_COMPONENT(BOSS_HOGRIDER, ArenaBoss)
  public:
    enum class Phase { Idle, Waiting, Charging, Stunned, Dead };

    static constexpr float kFirstDelayMin = 0.5f;
    static constexpr float kFirstDelayMax = 1;
    static constexpr float kWallFXHeight = 1.5f;

    float walkSpeed = 1;
    float runningSpeed = 3;
    int health = 350;
    int currentHealth = 350;
    float gravity = 35;
    AudioClipRef detectSound;
    std::vector<AudioClipRef> hitWallSound;
    Vec2 velocity;
    float velocityXSmoothing = 0;
    Handle<Controller2D> controller;  // found on the first frame
    bool moving = false;
    bool isRunning = false;
    float minDelay = 2;
    float maxDelay = 4;
    PrefabRef hitWallFX;
    bool isWaitingAttack = false;

    void Play() override;
    int& CurrentHealth() override { return currentHealth; }
    int BossHealth() const override { return currentHealth; }
    int BossMaxHealth() const override { return health; }
    std::string BossState() const override;

    Phase phase() const { return isDead ? Phase::Dead : phase_; }
    static const char* PhaseName(Phase p);
    // Seconds left before the next charge while waiting.
    float delayLeft() const { return delay_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<BOSS_HOGRIDER>& t);

  private:
    Routine ChargeCo();
    bool AtWall() const;

    Phase phase_ = Phase::Idle;
    float delay_ = 0;
};

}  // namespace ms
