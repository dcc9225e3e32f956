/*
 * Turns the line from shooter to raised target into an angle; a gap of 1e-5 or less counts as zero
 * and gives 0 degrees.
 */
#include "enemies/AimHelperEnemy.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace ms {

float AimHelperEnemy::Aim(Vec2 fromPos, Vec2 toPos, bool) {
    Vec2 d = toPos + Vec2{0, offsetTargetY} - fromPos;
    d = d.Length() > 1e-5f ? d.Normalized() : Vec2{0, 0};
    shootAngle_ = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    return shootAngle_;
}

}  // namespace ms
