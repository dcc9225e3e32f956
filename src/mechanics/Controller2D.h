#pragma once
// The kinematic character motor of every walking character (the player, walking enemies,
// bosses, pushable objects). The caller owns velocity, gravity and input; each frame it
// passes the displacement it wants (velocity x frame time, world units) and the motor
// probes the level with short rays from the box's edges, shortens the displacement so the
// box stops at walls, floors and ceilings, walks it up and down slopes, lets it through
// one-way platforms (objects tagged "Through"), records what it touched in `collisions`
// and then moves the object. The caller's own velocity is never changed; callers read
// `collisions` (typically zeroing their vertical speed on `above` or `below`).
//
// Only solid colliders stop it: trigger areas (pickups, checkpoints, zones) are passed.
//
// Cost: one move casts horizontalRayCount + verticalRayCount rays, plus one for a
// descent and one for a slope change (10 short rays with the defaults).
//
// Slope angles are rounded to 1/1000 degree: level geometry in floats turns a face drawn
// at 80 degrees into 79.99996 or 80.00003, and the climb limit and the "slope changed"
// test must see the angle that was drawn.
#include <vector>

#include "mechanics/RaycastController.h"
#include "platform/math/Vec2.h"
#include "platform/physics/Physics2D.h"

namespace ms {

class Collider2D;
class GameObject;
class PhysicsWorld2D;

class Controller2D : public RaycastController {
    MS_COMPONENT(Controller2D, RaycastController)
  public:
    // A blocking hit kept across moves: the collider is a handle, so it reads empty once
    // the collider is gone.
    struct Hit {
        Handle<Collider2D> collider;
        Vec2 point;
        Vec2 normal;
        float distance = 0;
        // The hit collider's object, or null.
        GameObject* gameObject() const;
    };

    struct CollisionInfo {
        bool above = false;
        bool below = false;  // also set on slopes and when the caller stands on a platform
        bool left = false;
        bool right = false;
        Hit ClosestHit;  // the last blocking hit recorded; not cleared between moves
        bool climbingSlope = false;
        bool descendingSlope = false;
        float slopeAngle = 0;  // degrees
        float slopeAngleOld = 0;
        Vec2 velocityOld;  // the displacement asked for at the start of this move
        int faceDir = 0;   // -1 or 1: last horizontal direction of motion; 1 after the first frame
        bool fallingThroughPlatform = false;

        // Clears the contact flags and slopes for a new move; keeps ClosestHit, faceDir
        // and fallingThroughPlatform.
        void Reset();
    };

    // One ray of a move, as cast (for the benchmark's replay of the raw ray casts).
    struct CastRecord {
        Vec2 origin;
        Vec2 direction;
        float length = 0;
    };

    float maxClimbAngle = 80;    // degrees
    float maxDescendAngle = 80;  // degrees
    float checkGroundAheadLength = 0.35f;
    CollisionInfo collisions;
    Vec2 playerInput;  // the input of the last move; y = -1: "down" is held
    // False: no horizontal and vertical probes (the object passes through walls and
    // floors); the slope descent still runs.
    bool HandlePhysic = true;

    // `velocity` is this frame's displacement in world units; `input` the caller's
    // directional input; `standingOnPlatform` true while a moving platform carries it.
    void Move(Vec2 velocity, bool standingOnPlatform);
    void Move(Vec2 velocity, Vec2 input, bool standingOnPlatform);
    // Ground just ahead of the front bottom corner (enemies turn at ledges with it).
    bool isGrounedAhead(bool isFacingRight);
    // Ends a drop through a one-way platform; scheduled 0.1 s after the drop starts.
    void ResetFallingThroughPlatform();

    // Rays cast by the last Move.
    int lastMoveRayCount() const { return lastMoveRays_; }
    // When set, every ray cast is appended here (benchmarks and tests; off in play).
    std::vector<CastRecord>* rayLog = nullptr;

    // Unsigned angle in degrees between a surface normal and straight up, rounded to
    // 0.001; 0 for a zero normal.
    static float SlopeAngleOf(Vec2 normal);

    void Start() override;
    static void Reflect(TypeBuilder<Controller2D>& t);

  private:
    void DescendSlope(Vec2& velocity);
    void HorizontalCollisions(Vec2& velocity);
    void VerticalCollisions(Vec2& velocity);
    void ClimbSlope(Vec2& velocity, float slopeAngle);
    // The ray's first hit for which `blocks` holds (hits are tried nearest first), or null.
    template <class Blocks>
    const RaycastHit2D* FirstBlocking(Vec2 origin, Vec2 direction, float length, Blocks&& blocks);
    bool IsOwn(const RaycastHit2D& hit) const;
    static void Record(Hit& into, const RaycastHit2D& hit);

    PhysicsWorld2D* world_ = nullptr;  // the scene's, looked up once per move
    RaycastHit2D closest_;
    std::vector<RaycastHit2D> hits_;
    int lastMoveRays_ = 0;
};

}  // namespace ms
