#pragma once
// The flyer: it drifts from retreat point to retreat point at half its flying speed from its
// first frame. Once started by "Play" (or after any hit) it waits, swoops at the hero at
// `speedAttack`, and after reaching the hero (or the hero's death) or after any hit flies
// back to a random retreat point at twice its flying speed, where the wait for the next
// swoop begins. Touching the hero pushes it away (a rising hero down, a falling one up) and
// hurts by DamageToPlayer (0 only pushes), at most every rateDamage seconds. At death its
// body turns dynamic and is tossed up, so it falls.
//
// Its animation follows the bools "isSwooping" (attack) and "isReturning" (backup).
// Facing: the art faces left; moving right mirrors it (x scale −1).
#include <vector>

#include "bosses/FixedBoss.h"
#include "core/IPlayerContact.h"
#include "platform/routine/Routine.h"

namespace ms {

class BOSS_3 : public FixedBoss, public IPlayerContact {
    MS_COMPONENT(BOSS_3, FixedBoss)
  public:
    static constexpr float kArrive = 0.1f;
    static constexpr float kSwoopWarning = 1;  // of the pause before a swoop, the last second
    static constexpr Vec2 kDeathToss{0, 200};

    AudioClipRef attackSound;
    float speedFly = 3;
    float speedAttack = 0;
    float attackMin = 5;
    float attackMax = 10;
    // Retreat and drift points. Points laid out under the boss's own object are left in the
    // world on its first frame, so the flyer does not carry them along.
    std::vector<Handle<GameObject>> PointBackUps;
    Handle<GameObject> pointBackUp;
    Handle<GameObject> currentPatrolPoint;
    bool attack = false;
    bool backup = false;
    float oldPos = 0;
    float currentPos = 0;
    int DamageToPlayer = 0;
    float rateDamage = 0.2f;
    float nextDamage = 0;

    void BackUp();
    // Counting down to the next swoop.
    bool isWaitingToSwoop() const { return waiting_; }

    void OnPlayerContactStay() override;
    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<BOSS_3>& t);

  protected:
    void OnPlay() override;
    void OnHit() override;
    void OnDeathBody(Rigidbody2D& body) override;

  private:
    Routine SwoopRoutine();
    void StartSwoopRoutine();
    Handle<GameObject> RandomPoint();
    // Moves straight towards `target` by `step`, never past it; true once within kArrive.
    bool MoveTowards(Vec2 target, float step);

    RoutineHandle swoopWait_;
    bool waiting_ = false;
};

}  // namespace ms
