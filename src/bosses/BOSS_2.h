#pragma once
// The stone thrower: a giant standing where it was put, always facing the hero, throwing a
// stone at random intervals once started by "Play" (the first throw at once). The "Attack"
// animation calls ThrowStone at its throw frame; the stone (`Stone`) flies and hurts by its
// own components. At death it stays where it stood (its body turns kinematic).
//
// Facing: the art faces left, so its x scale is positive while the hero is to its left.
#include "bosses/FixedBoss.h"

namespace ms {

class BOSS_2 : public FixedBoss {
    MS_COMPONENT(BOSS_2, FixedBoss)
  public:
    AudioClipRef throwSound;
    PrefabRef Stone;
    Handle<GameObject> attackPoint;  // this object when left empty
    float MinAttackTime = 2;
    float MaxAttackTime = 4;

    void ThrowStone();
    // Throws begun so far (the "Attack" animations asked for).
    int throwsBegun() const { return throwsBegun_; }

    void Update() override;
    static void Reflect(TypeBuilder<BOSS_2>& t);

  protected:
    void OnPlay() override;
    void OnDeathBody(Rigidbody2D& body) override;

  private:
    Routine ThrowRoutine();

    int throwsBegun_ = 0;
};

}  // namespace ms
