#pragma once
// Anything that can be hurt. Callers ask the hit collider's object for a component
// implementing this and call it once per hit.
#include "platform/math/Vec2.h"

namespace ms {

class GameObject;

class ICanTakeDamage {
  public:
    virtual ~ICanTakeDamage() = default;
    // damage: hit points to remove (positive). force: push for receivers that can be
    // pushed, often (0, 0). instigator: the attacking character or the projectile's owner
    // (its position tells the side of the hit, its layer who hit); may be null, valid only
    // during the call. hitPoint: world point of contact for the hit effect; (0, 0) stands
    // for unknown (the world has no depth, so the point has no z).
    virtual void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) = 0;
};

}  // namespace ms
