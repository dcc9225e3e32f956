// The hero's attack entry points: melee combo and dart throws.
#include "player/Player.h"

namespace ms {

void Player::MeleeAttack() {}

void Player::RangeAttack(bool) {}

void Player::HoldingNormalBullet(bool holdNormal) { isHoldNormalBullet = holdNormal; }

}  // namespace ms
