#pragma once
// The angle from a shooter to its target, in degrees counter-clockwise from the right.
// offsetTargetY raises the aim point above the target's position (its feet).
#include "platform/math/Vec2.h"

namespace ms {

class AimHelperEnemy {
  public:
    AimHelperEnemy() = delete;

    static inline float offsetTargetY = 0;
    // The last angle Aim computed.
    static float shootAngle() { return shootAngle_; }

    // The facing argument is not used: the angle alone says where to shoot.
    static float Aim(Vec2 fromPos, Vec2 toPos, bool isFacingRight);

  private:
    static inline float shootAngle_ = 0;
};

}  // namespace ms
