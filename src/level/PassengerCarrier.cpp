/*
 * Finds the riders a platform step affects and moves them through their motors, before or after
 * the platform. CalculatePassengerMovement rebuilds passengerMovement from rays, and
 * MovePassengers then plays those records back in two passes. Carry runs the full sequence, while
 * a caller with its own conditions can call the two parts itself, in that order and with fresh ray
 * origins. The motor cache outlives the step; the records do not.
 */
#include "level/PassengerCarrier.h"

#include <cmath>

#include "mechanics/Controller2D.h"
#include "mechanics/RaycastController.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace ms {

namespace {
constexpr float kSkin = RaycastController::skinWidth;
// A push counts as made in full within this much (world units; float noise of positions).
constexpr float kSqueezeTolerance = 1e-3f;
constexpr QueryOptions kSolidOnly{.queriesHitTriggers = false};
// Zero counts as positive, so a direction of -1 means real motion down or left.
float DirectionOf(float v) {
    return v >= 0 ? 1.f : -1.f;
}
}  // namespace

bool PassengerCarrier::Taken(const GameObject* rider) const {
    for (const PassengerMovement& m : passengerMovement)
        if (m.transform.Get() == rider) return true;
    return false;
}

void PassengerCarrier::Add(GameObject* rider, Vec2 push, bool standing, bool before, int axis) {
    passengerMovement.push_back({rider, push, standing, before, axis});
}

// A missing motor is cached as null too, so objects without one are not searched again for every
// ray.
Controller2D* PassengerCarrier::MotorOf(GameObject& rider) {
    for (auto& [object, motor] : motors_)
        if (object.Get() == &rider) return motor.Get();
    Controller2D* motor = rider.GetComponent<Controller2D>();
    // Forget riders that are gone before the cache grows.
    std::erase_if(motors_, [](const auto& entry) { return !entry.first; });
    motors_.emplace_back(&rider, motor);
    return motor;
}

// The order of the three ray sets decides how a rider is treated: one found by an earlier set is
// skipped by the later ones, so it never gets two pushes in a step.
int PassengerCarrier::CalculatePassengerMovement(RaycastController& platform, Vec2 velocity,
                                                 LayerMask passengerMask) {
    passengerMovement.clear();
    Scene& scene = platform.scene();
    const GameObject* self = &platform.gameObject();
    const auto& o = platform.raycastOrigins;
    const float dirX = DirectionOf(velocity.x);
    const float dirY = DirectionOf(velocity.y);

    // Calls `found(rider, hit distance)` once for each new rider a ray meets.
    auto cast = [&](Vec2 origin, Vec2 direction, float length, auto&& found) {
        Physics2D::RaycastAll(scene, origin, direction, length, passengerMask, hits_, kSolidOnly);
        for (const RaycastHit2D& hit : hits_) {
            GameObject* rider = hit.gameObject;
            if (!rider || rider == self || hit.distance == 0 || Taken(rider)) continue;
            if (!MotorOf(*rider)) continue;
            found(rider, hit.distance);
            break;  // what stands behind the first rider is that rider's business
        }
    };

    if (velocity.y != 0) {
        // The ray covers the step plus the skin that is later subtracted from the hit distance.
        const float length = std::fabs(velocity.y) + kSkin;
        for (int i = 0; i < platform.verticalRayCount; ++i) {
            Vec2 origin = dirY == -1 ? o.bottomLeft : o.topLeft;
            origin.x += platform.verticalRaySpacing * static_cast<float>(i);
            cast(origin, Vec2{0, dirY}, length, [&](GameObject* rider, float distance) {
                // Only the part of the step beyond the gap is pushed. Rising 0.1 with a hit at
                // 0.055, the gap is 0.055 - 0.015 = 0.04 and the push is 0.06. Sinking by 0.1 with
                // the same hit gives -0.06.
                const Vec2 push{dirY == 1 ? velocity.x : 0.f, velocity.y - (distance - kSkin) * dirY};
                Add(rider, push, dirY == 1, true, 1);
            });
        }
    }
    if (velocity.x != 0) {
        const float length = std::fabs(velocity.x) + kSkin;
        for (int i = 0; i < platform.horizontalRayCount; ++i) {
            Vec2 origin = dirX == -1 ? o.bottomLeft : o.bottomRight;
            origin.y += platform.horizontalRaySpacing * static_cast<float>(i);
            cast(origin, Vec2{dirX, 0}, length, [&](GameObject* rider, float distance) {
                // The small downward part is not held against the rider: axis 0 makes
                // MovePassengers compare x alone.
                Add(rider, {velocity.x - (distance - kSkin) * dirX, -kSkin}, false, true, 0);
            });
        }
    }
    // A rising platform is left out because its vertical rays have already looked above it.
    // Standing still casts no rays at all, so a zero step finds nobody.
    if (dirY == -1 || (velocity.y == 0 && velocity.x != 0)) {
        for (int i = 0; i < platform.verticalRayCount; ++i) {
            Vec2 origin = o.topLeft;
            origin.x += platform.verticalRaySpacing * static_cast<float>(i);
            cast(origin, Vec2::Up(), 2 * kSkin,
                 [&](GameObject* rider, float) { Add(rider, velocity, true, false, -1); });
        }
    }
    return static_cast<int>(passengerMovement.size());
}

bool PassengerCarrier::MovePassengers(bool beforeMovePlatform) {
    bool allMoved = true;
    for (const PassengerMovement& m : passengerMovement) {
        if (m.moveBeforePlatform != beforeMovePlatform) continue;
        GameObject* rider = m.transform.Get();
        if (!rider) continue;
        Controller2D* motor = MotorOf(*rider);
        if (!motor) continue;
        const Vec2 before = rider->transform().position();
        motor->Move(m.velocity, m.standingOnPlatform);
        // Carried riders may fall short, for example against a wall, without counting as squeezed.
        if (m.pushAxis < 0) continue;
        const Vec2 moved = rider->transform().position() - before;
        const float asked = m.pushAxis == 1 ? m.velocity.y : m.velocity.x;
        const float made = m.pushAxis == 1 ? moved.y : moved.x;
        // Asked for 0.06 but stopped after 0.02, a rider misses 0.04, far over the 0.001
        // tolerance, and the pass fails. The loop still goes on, so the remaining riders get their
        // push.
        if (std::fabs(asked - made) > kSqueezeTolerance) allMoved = false;
    }
    return allMoved;
}

bool PassengerCarrier::Carry(RaycastController& platform, Vec2 step, LayerMask passengerMask) {
    platform.UpdateRaycastOrigins();
    CalculatePassengerMovement(platform, step, passengerMask);
    // Pushed riders must clear the way before the platform moves, and their result decides whether
    // it moves. On failure the carried riders stay put as well, since the platform does not leave
    // them.
    if (!MovePassengers(true)) return false;
    platform.transform().Translate(step);
    MovePassengers(false);
    return true;
}

}  // namespace ms
