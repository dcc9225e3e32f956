#pragma once
// How a moving platform carries what rides it. Each step the platform finds its riders
// (objects of `passengerMask` with a Controller2D) with short rays from its own box, then
// moves the riders it pushes before itself, translates, and moves the riders it carries
// after itself, always through the riders' own motors so they are never left inside it:
//  - moving vertically, rays from the leading edge find what is above (rising) or below
//    (sinking) within the step; a rider above is lifted by the step less its gap and keeps
//    the platform's horizontal motion;
//  - moving sideways, rays from the leading side push what is in the way to just outside
//    the edge (skin 0.015 apart);
//  - sinking or moving sideways only, rays 0.03 long from the top find who stands on it;
//    they are moved after the platform by the whole step, so they neither sink nor slide.
// Each rider is taken once per step, by the first ray set that finds it; hits at distance
// 0 (a ray starting inside the rider) are ignored.
//
// A platform never squeezes a rider through a ceiling, a wall or the floor: when a rider it
// pushes cannot go the whole way (its motor stops it), Carry leaves the platform where it
// is this step and says so; the platform waits there until the rider is out of the way.
#include <utility>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Layers.h"

namespace ms {

class Controller2D;
class GameObject;
class RaycastController;

struct PassengerMovement {
    Handle<GameObject> transform;  // the rider
    Vec2 velocity;                 // this step's push, world units
    bool standingOnPlatform = false;
    bool moveBeforePlatform = false;
    // Pushed out of the platform's way (vertically: 1, sideways: 0; -1 for riders carried
    // after it): the part of the push the rider must make in full, or it is squeezed.
    int pushAxis = -1;
};

class PassengerCarrier {
  public:
    std::vector<PassengerMovement> passengerMovement;  // this step's records

    // Finds the riders for a platform about to move by `velocity` (its ray origins must be
    // fresh). Returns how many were found.
    int CalculatePassengerMovement(RaycastController& platform, Vec2 velocity, LayerMask passengerMask);
    // Moves the riders whose moveBeforePlatform equals the argument; false when one of the
    // riders pushed along the platform's motion could not go the whole way.
    bool MovePassengers(bool beforeMovePlatform);
    // The whole step: find riders, move those that go first, translate the platform, move
    // the others. When a pushed rider is blocked the platform does not move (false).
    bool Carry(RaycastController& platform, Vec2 step, LayerMask passengerMask);

  private:
    bool Taken(const GameObject* rider) const;
    void Add(GameObject* rider, Vec2 push, bool standing, bool before, int axis);
    Controller2D* MotorOf(GameObject& rider);

    std::vector<std::pair<Handle<GameObject>, Handle<Controller2D>>> motors_;  // the cache of riders' motors
    std::vector<RaycastHit2D> hits_;
};

}  // namespace ms
