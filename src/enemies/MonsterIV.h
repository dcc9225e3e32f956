#pragma once
// A plant monster hanging on a spring from the ceiling. Its body stays kinematic (still)
// until its DetectMonsterFalling area sees the player; then the body turns dynamic and
// drops, bouncing on the spring (a SpringJoint2D on the same object, switched on as it
// drops). A line (the vine) is
// drawn from linePoint to the monster every frame.
//
// Any damage kills it: dead sound, scoreRewarded points, deadFx, loot, colliders off, the
// spring let go, the vine hidden; it stops, gets a push up of kDeathPush (one physics step
// of force) and is destroyed 1 s later.
#include "core/ICanTakeDamage.h"
#include "enemies/ILivingEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class LineRenderer;
class Rigidbody2D;
class SpringJoint2D;

class MonsterIV : public Component, public ICanTakeDamage, public ILivingEnemy {
    MS_COMPONENT(MonsterIV, Component)
  public:
    // Counted by the trace and the route checks while it lives.
    bool IsLivingEnemy() const override { return !dead_; }
    static constexpr Vec2 kDeathPush{0, 300};
    static constexpr float kDeathLinger = 1;

    Handle<GameObject> linePoint;
    Handle<LineRenderer> lineRenderer;  // the one on this object when left empty
    AudioClipRef soundDead;
    PrefabRef deadFx;
    int scoreRewarded = 200;

    bool isDead() const { return dead_; }

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void Awake() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<MonsterIV>& t);

  private:
    bool dead_ = false;
};

// The area under a hanging monster: the first object tagged "Player" to enter plays
// soundShowUp and lets the monster's body drop.
class DetectMonsterFalling : public Component {
    MS_COMPONENT(DetectMonsterFalling, Component)
  public:
    Handle<Rigidbody2D> monsterIV;
    AudioClipRef soundShowUp;

    bool hasTriggered() const { return triggered_; }
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<DetectMonsterFalling>& t);

  private:
    bool triggered_ = false;
};

}  // namespace ms
