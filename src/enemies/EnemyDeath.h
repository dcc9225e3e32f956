#pragma once
// The endings every enemy shares once it is dead: its colliders off so nothing hits the
// body any more, the FALLOUT drop through the level, and the three ways a body leaves.
#include <cstdint>

#include "platform/math/Vec2.h"

namespace ms {

class Controller2D;
class GameObject;
class Transform;
struct PrefabRef;
enum class DIEBEHAVIOR : int32_t;

class EnemyDeath {
  public:
    static constexpr float kFallOutGravity = 35;  // units/s^2 a FALLOUT body drops with
    static constexpr Vec2 kFallOutPop{0, 8};      // units/s up as the drop starts
    static constexpr float kFallOutLifetime = 1;  // seconds from the death to the body's end

    // Every collider of the object, and with `children` of its children too, off.
    static void DisableColliders(GameObject& object, bool children);
    // One frame of the drop: gravity on `velocity`, then the motor (or the transform
    // when there is none) moved by it. The death turned the motor's collisions off.
    static void FallOutStep(Controller2D* motor, Transform& transform, Vec2& velocity, float dt);
    // The body's way out by `behavior`: FALLOUT pops it up with collisions off and ends it
    // after kFallOutLifetime; BLOWUP shows `destroyEffect` (pooled) and ends it now;
    // NORMAL ends it after `normalLifetime` seconds, or leaves it when that is negative.
    static void Leave(GameObject& object, DIEBEHAVIOR behavior, const PrefabRef& destroyEffect,
                      Vec2& velocity, Controller2D* motor, float normalLifetime);
};

}  // namespace ms
