#pragma once
// The answer of a ray, line, circle or box cast. Transient: the pointers are valid until
// the end of the current frame (destroy is deferred), never keep them across frames.
#include "platform/math/Vec2.h"

namespace ms {

class Collider2D;
class GameObject;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec2 point{};        // on the surface that was hit (world units)
    Vec2 normal{};       // unit surface normal at `point`, facing the caster
    float distance = 0;  // from the origin along the direction (the caster's centre for casts)
    float fraction = 0;  // distance / the query's distance
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace ms
