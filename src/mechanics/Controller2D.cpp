#include "mechanics/Controller2D.h"

#include <algorithm>
#include <cmath>

#include "core/GameplayNames.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(Controller2D)

namespace {
// A standing character still feels a wall this far ahead.
constexpr float kStandingProbe = 5 * RaycastController::skinWidth;
constexpr float kVerticalExtra = 3 * RaycastController::skinWidth;
constexpr float kDropThroughTime = 0.1f;       // seconds a drop through a one-way platform lasts
constexpr float kUnlimited = Mathf::Infinity;  // the descent probe has no length limit
// Trigger areas (pickups, checkpoints, zones) are not surfaces: the rays pass them.
constexpr QueryOptions kSurfacesOnly{.queriesHitTriggers = false};
}  // namespace

void Controller2D::Reflect(TypeBuilder<Controller2D>& t) {
    t.Field("maxClimbAngle", &Controller2D::maxClimbAngle)
        .Field("maxDescendAngle", &Controller2D::maxDescendAngle)
        .Field("checkGroundAheadLength", &Controller2D::checkGroundAheadLength)
        .Field("playerInput", &Controller2D::playerInput)
        .Field("HandlePhysic", &Controller2D::HandlePhysic);
    t.Method("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

GameObject* Controller2D::Hit::gameObject() const {
    Collider2D* c = collider.Get();
    return c ? &c->gameObject() : nullptr;
}

void Controller2D::CollisionInfo::Reset() {
    above = below = false;
    left = right = false;
    climbingSlope = false;
    descendingSlope = false;
    slopeAngleOld = slopeAngle;
    slopeAngle = 0;
}

float Controller2D::SlopeAngleOf(Vec2 normal) {
    // Flat ground, the usual answer, without the acos (the general path gives exactly 0 too).
    if (normal.x == 0 && normal.y > 0) return 0;
    const float len = normal.Length();
    if (len <= 0) return 0;
    const double dot = std::clamp(static_cast<double>(normal.y) / len, -1.0, 1.0);
    const double degrees = std::acos(dot) * 57.29577951308232;
    return static_cast<float>(std::round(degrees * 1000.0) / 1000.0);
}

void Controller2D::Start() {
    RaycastController::Start();
    collisions.faceDir = 1;
    hits_.reserve(16);
}

void Controller2D::Move(Vec2 velocity, bool standingOnPlatform) {
    Move(velocity, Vec2{0, 0}, standingOnPlatform);
}

void Controller2D::Move(Vec2 velocity, Vec2 input, bool standingOnPlatform) {
    lastMoveRays_ = 0;
    world_ = &scene().Service<PhysicsWorld2D>();
    UpdateRaycastOrigins();
    collisions.Reset();
    collisions.velocityOld = velocity;
    playerInput = input;

    if (velocity.x != 0) collisions.faceDir = velocity.x >= 0 ? 1 : -1;
    if (velocity.y < 0) DescendSlope(velocity);
    if (HandlePhysic) {
        HorizontalCollisions(velocity);
        if (velocity.y != 0) VerticalCollisions(velocity);
    }
    // A character touching a wall does not move sideways this frame, not even to close
    // the remaining gap.
    if (collisions.left || collisions.right) velocity.x = 0;
    transform().Translate(velocity);
    if (standingOnPlatform) collisions.below = true;
}

bool Controller2D::IsOwn(const RaycastHit2D& hit) const {
    return hit.gameObject == &gameObject();
}

void Controller2D::Record(Hit& into, const RaycastHit2D& hit) {
    into.collider = hit.collider;
    into.point = hit.point;
    into.normal = hit.normal;
    into.distance = hit.distance;
}

// The nearest hit overall is asked for first: when it passes the probe's filters it is the
// blocking hit, and Box2D could stop at it. Only when it is filtered out (the character's
// own box, a one-way platform, a ray starting inside) are all hits gathered and tried in
// order, the first again among them; the filters are safe to repeat on it (a drop through
// a platform that started on it is then simply under way). Of two hits at exactly the same
// distance either may be recorded.
template <class Blocks>
const RaycastHit2D* Controller2D::FirstBlocking(Vec2 origin, Vec2 direction, float length, Blocks&& blocks) {
    ++lastMoveRays_;
    if (rayLog) rayLog->push_back({origin, direction, length});
    closest_ = world_->Raycast(origin, direction, length, collisionMask, kSurfacesOnly);
    if (!closest_) return nullptr;
    if (blocks(closest_)) return &closest_;
    world_->RaycastAll(origin, direction, length, collisionMask, hits_, kSurfacesOnly);
    for (const RaycastHit2D& hit : hits_)
        if (blocks(hit)) return &hit;
    return nullptr;
}

void Controller2D::DescendSlope(Vec2& velocity) {
    const float directionX = Mathf::Sign(velocity.x);
    const Vec2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    const RaycastHit2D* hit =
        FirstBlocking(origin, Vec2::Down(), kUnlimited, [&](const RaycastHit2D& h) { return !IsOwn(h); });
    if (!hit) return;
    const float slopeAngle = SlopeAngleOf(hit->normal);
    if (slopeAngle != 0 && slopeAngle <= maxDescendAngle && Mathf::Sign(hit->normal.x) == directionX &&
        hit->distance - skinWidth <= std::tan(slopeAngle * Mathf::Deg2Rad) * std::fabs(velocity.x)) {
        const float moveDistance = std::fabs(velocity.x);
        const float rad = slopeAngle * Mathf::Deg2Rad;
        velocity.x = std::cos(rad) * moveDistance * Mathf::Sign(velocity.x);
        velocity.y -= std::sin(rad) * moveDistance;
        collisions.slopeAngle = slopeAngle;
        collisions.descendingSlope = true;
        collisions.below = true;
    }
}

void Controller2D::HorizontalCollisions(Vec2& velocity) {
    if (!horizontalCollide) return;
    const float directionX = static_cast<float>(collisions.faceDir);
    float rayLength = std::fabs(velocity.x) + skinWidth;
    if (std::fabs(velocity.x) < skinWidth) rayLength = kStandingProbe;

    for (int i = 0; i < horizontalRayCount; ++i) {
        Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        origin += Vec2{0, horizontalRaySpacing * static_cast<float>(i)};
        // One-way platforms never block sideways; a ray starting inside a collider is not a wall.
        const RaycastHit2D* found =
            FirstBlocking(origin, Vec2{directionX, 0}, rayLength, [&](const RaycastHit2D& h) {
                return !IsOwn(h) && h.distance != 0 && !h.gameObject->CompareTag(GameplayNames::kThroughTag);
            });
        if (found) {
            const RaycastHit2D& hit = *found;
            const float slopeAngle = SlopeAngleOf(hit.normal);
            if (i == 0 && slopeAngle <= maxClimbAngle) {
                if (collisions.descendingSlope) {
                    collisions.descendingSlope = false;
                    velocity = collisions.velocityOld;
                }
                float distanceToSlopeStart = 0;
                if (slopeAngle != collisions.slopeAngleOld) {
                    distanceToSlopeStart = hit.distance - skinWidth;
                    velocity.x -= distanceToSlopeStart * directionX;
                }
                ClimbSlope(velocity, slopeAngle);
                velocity.x += distanceToSlopeStart * directionX;
            }
            if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                rayLength = hit.distance;  // later rays only find nearer walls
                if (collisions.climbingSlope)
                    velocity.y = std::tan(collisions.slopeAngle * Mathf::Deg2Rad) * std::fabs(velocity.x);
                collisions.left = directionX == -1;
                collisions.right = directionX == 1;
                Record(collisions.ClosestHit, hit);
            }
        }
    }
}

void Controller2D::ClimbSlope(Vec2& velocity, float slopeAngle) {
    const float moveDistance = std::fabs(velocity.x);
    const float rad = slopeAngle * Mathf::Deg2Rad;
    const float climbVelocityY = std::sin(rad) * moveDistance;
    if (velocity.y <= climbVelocityY) {
        velocity.y = climbVelocityY;
        velocity.x = std::cos(rad) * moveDistance * Mathf::Sign(velocity.x);
        collisions.below = true;
        collisions.climbingSlope = true;
        collisions.slopeAngle = slopeAngle;
    }
}

void Controller2D::VerticalCollisions(Vec2& velocity) {
    const float directionY = Mathf::Sign(velocity.y);
    float rayLength = std::fabs(velocity.y) + kVerticalExtra;

    for (int i = 0; i < verticalRayCount; ++i) {
        Vec2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
        origin += Vec2{verticalRaySpacing * static_cast<float>(i) + velocity.x, 0};
        // A one-way platform is passed on the way up, from inside, during a drop, and when
        // "down" is held (which starts a drop).
        const RaycastHit2D* found =
            FirstBlocking(origin, Vec2{0, directionY}, rayLength, [&](const RaycastHit2D& h) {
                if (IsOwn(h)) return false;
                if (!h.gameObject->CompareTag(GameplayNames::kThroughTag)) return true;
                if (directionY == 1 || h.distance == 0) return false;
                if (collisions.fallingThroughPlatform) return false;
                if (playerInput.y == -1) {
                    collisions.fallingThroughPlatform = true;
                    Invoke("ResetFallingThroughPlatform", kDropThroughTime);
                    return false;
                }
                return true;
            });
        if (!found) continue;
        velocity.y = (found->distance - skinWidth) * directionY;
        rayLength = found->distance;
        if (collisions.climbingSlope)
            velocity.x =
                velocity.y / std::tan(collisions.slopeAngle * Mathf::Deg2Rad) * Mathf::Sign(velocity.x);
        collisions.above = directionY == 1;
        collisions.below = directionY == -1;
        Record(collisions.ClosestHit, *found);
    }

    if (collisions.climbingSlope) {
        const float directionX = Mathf::Sign(velocity.x);
        const float length = std::fabs(velocity.x) + skinWidth;
        Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        origin += Vec2{0, velocity.y};
        const RaycastHit2D* hit = FirstBlocking(origin, Vec2{directionX, 0}, length,
                                                [&](const RaycastHit2D& h) { return !IsOwn(h); });
        if (hit) {
            const float slopeAngle = SlopeAngleOf(hit->normal);
            if (slopeAngle != collisions.slopeAngle) {
                velocity.x = (hit->distance - skinWidth) * directionX;
                collisions.slopeAngle = slopeAngle;
            }
        }
    }
}

bool Controller2D::isGrounedAhead(bool isFacingRight) {
    world_ = &scene().Service<PhysicsWorld2D>();
    const Vec2 origin = isFacingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    return FirstBlocking(origin, Vec2::Down(), checkGroundAheadLength,
                         [&](const RaycastHit2D& h) { return !IsOwn(h); }) != nullptr;
}

void Controller2D::ResetFallingThroughPlatform() {
    collisions.fallingThroughPlatform = false;
}

}  // namespace ms
