#pragma once
// A spring from this object's Rigidbody2D (at its origin) to another body or to a point of
// the world. It pulls and pushes towards `distance` between the two anchors, oscillating
// at `frequency` cycles per second with `dampingRatio` (0 none, 1 critical); a frequency
// of 0 or less makes it a rigid rod. The two bodies do not collide with each other.
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

class b2Joint;

namespace ms {

template <class C>
class TypeBuilder;
class PhysicsWorld2D;
class Rigidbody2D;

class SpringJoint2D : public Component {
    MS_COMPONENT(SpringJoint2D, Component)
  public:
    static void Reflect(TypeBuilder<SpringJoint2D>& t);

    // Empty (or destroyed): the spring holds on to `connectedAnchor` in world units.
    // Otherwise `connectedAnchor` is a point in the connected object's local space.
    Handle<Rigidbody2D> connectedBody;
    Vec2 connectedAnchor{};
    float distance = 1;
    float frequency = 1;
    float dampingRatio = 0;
    // True: `distance` is measured between the anchors when the spring is made.
    bool autoConfigureDistance = true;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld2D;
    PhysicsWorld2D* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    struct Synced {
        ObjectId connected{};
        Vec2 connectedAnchor{};
        float distance = 0, frequency = 0, dampingRatio = 0;
        float stiffness = 0, damping = 0;
    } synced_;
};

}  // namespace ms
