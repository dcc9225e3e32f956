#pragma once
// The hopper: an Enemy that moves only by jumping. Forever: "jump" (the clip's AnimJump
// event leaves the ground), the flight, the landing, a rest of waitMin..waitMax seconds.
// A jump that starts against a wall goes the other way.
#include "enemies/Enemy.h"

namespace ms {

class EnemyJumping : public Enemy {
    MS_COMPONENT(EnemyJumping, Enemy)
  public:
    Vec2 jumpForce{6, 8};  // units/s across and up
    bool moveRightFirst = true;
    AudioClipRef jumpSound;
    Vec2 direction{1, 0};
    float waitMin = 1;
    float waitMax = 2;

    void Start() override;
    void LateUpdate() override;
    void Die() override;
    void AnimJump();

    static void Reflect(TypeBuilder<EnemyJumping>& t);

  private:
    Routine JumpCo();
    bool Grounded() const;
};

}  // namespace ms
