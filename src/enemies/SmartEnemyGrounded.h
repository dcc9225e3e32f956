#pragma once
// The general enemy: walks the platforms, or flies (FLY) or swims (INWATER) with the same
// rules. Two steps a frame:
//
//   Update (decisions)  looks for the hero through the sensor, loses the hero by distance
//                       (dismissPlayerDistance) or when the hero hides, and chooses between
//                       patrol mode (walk, wait waitingTurn at a wall, a ledge or a patrol
//                       limit, turn) and facing mode (keep facing the hero while chasing,
//                       looking at the hero or parachuting; stop at walls and ledges).
//   LateUpdate (motion) smooths the walking speed, applies gravity and the parachute,
//                       steers a flyer or swimmer to the chase point beside the hero, moves
//                       the motor, counts the standing time, and checks the attack that
//                       attackType names.
//
// Attacks run in two halves: the attack check starts an animation ("shoot", "melee",
// "throw", "callMinion") and the clip's events (AnimShoot, AnimMeleeAttackStart,
// AnimMeleeAttackEnd, AnimThrow, AnimCallMinion) make the attack component act. Without
// those events in the clips the enemy plays its attacks and hurts nobody.
//
// Nothing moves or decides while the hero is not playing; the hero's skill A holds every
// living enemy still with its animation halted. A hit stuns (isSocking) for sockingTime,
// a knock-back for timeShocking, and nudges the body by one frame of the hit's force.
//
// Facing is the x scale of the object (Enemy); Flip turns it and keeps _direction (the
// patrol direction) the same way round.
#include "enemies/Enemy.h"

namespace ms {

class Player;

class SmartEnemyGrounded : public Enemy {
    MS_COMPONENT(SmartEnemyGrounded, Enemy)
  public:
    static constexpr float kGroundSmoothing = 0.1f;  // seconds, speed smoothing on the ground
    static constexpr float kAirSmoothing = 0.2f;     // seconds, in the air
    static constexpr float kChasePointReach = 0.3f;  // a flyer or swimmer attacks within this x of its point
    static constexpr float kCallMinionPause = 2;     // seconds after a summons before the next check

    bool isSocking = false;  // stunned by a hit: no decisions, no motion
    Vec2 _direction{1, 0};   // patrol direction, (1, 0) or (-1, 0)
    bool isParachute = false;
    bool allowCheckAttack = true;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void DetectPlayer(float delayChase) override;
    void DismissDetectPlayer() override;
    void Parachute(bool openParachute) override;
    void Hit() override;
    void KnockBack(Vec2 force) override;
    void Die() override;

    void CheckAttack();
    // Turns round and reverses the patrol direction.
    void Flip();
    void HandleAnimation();
    // Sets velocity to (x, y) and moves the body by one frame of it at once.
    void SetForce(float x, float y);
    Routine PushBack(float delay);
    void AllowCheckAttack() { allowCheckAttack = true; }
    void CallMinion();

    // Animation events (called by name from the attack clips).
    void AnimMeleeAttackStart();
    void AnimMeleeAttackEnd();
    void AnimShoot();
    void AnimThrow();
    void AnimCallMinion();

    static void Reflect(TypeBuilder<SmartEnemyGrounded>& t);

  private:
    Player* Hero() const;
    bool BlockedAhead() const;
    bool Grounded() const;
    bool GroundAhead();
    // Turns toward the hero at x `heroX` when it stands behind (and turning is allowed).
    void TurnToPlayer(float heroX);
    void MoveBy(Vec2 displacement);
    void SteerToChasePoint(Vec2 heroAt);
    void CountStanding(float dt);
    void AutoThrow();
    // Names the missing attack component of attackType once, on the first frame.
    void CheckAttackComponent();
};

}  // namespace ms
