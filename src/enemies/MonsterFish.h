#pragma once
// A fish lying in wait under the water. Its MonsterFishDetect area calls Attack when the
// player comes near: the fish turns so that its mouth (the art faces left) points along
// Attackdirection, and delayAttack seconds later leaps: its body becomes dynamic and gets a
// push of AttackForce along its mouth (applied over one physics step, so 750 on a body of
// mass 1 is 12.5 units per second). A fish that leapt is gone kSpentLifetime s later.
//
// Any damage kills it: dead sound, loot, scoreRewarded points, deadFx, the body stopped and
// its box and circle colliders off.
#include "core/ICanTakeDamage.h"
#include "enemies/ILivingEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class MonsterFish : public Component, public ICanTakeDamage, public ILivingEnemy {
    MS_COMPONENT(MonsterFish, Component)
  public:
    // Counted by the trace and the route checks while it lives.
    bool IsLivingEnemy() const override { return !dead_; }
    static constexpr float kSpentLifetime = 4;  // seconds after the leap
    static constexpr float kDeadLifetime = 1;   // seconds a dead fish keeps falling

    Vec2 Attackdirection{0, 1};
    float AttackForce = 750;
    float delayAttack = 0.35f;
    AudioClipRef soundAttack;
    AudioClipRef soundDead;
    PrefabRef deadFx;
    int scoreRewarded = 200;

    void Attack();
    bool hasAttacked() const { return attacked_; }
    bool isDead() const { return dead_; }
    // The turn that points the mouth along Attackdirection, degrees counter-clockwise.
    float attackAngle() const { return angle_; }

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void Start() override;
    static void Reflect(TypeBuilder<MonsterFish>& t);

  private:
    Routine LeapCo();

    float angle_ = 0;
    bool attacked_ = false;
    bool dead_ = false;
};

// The area that wakes a fish: the first object tagged "Player" to enter makes `monster`
// attack, and the area removes itself.
class MonsterFishDetect : public Component {
    MS_COMPONENT(MonsterFishDetect, Component)
  public:
    Handle<MonsterFish> monster;

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<MonsterFishDetect>& t);
};

}  // namespace ms
