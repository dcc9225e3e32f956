#pragma once
// The base of every projectile: it remembers who fired it, where to and how fast, sweeps
// the segment it travelled since the last frame, and hands each contact on that segment to
// the hooks its kinds fill (damage, destroy, bounce). It never moves itself.
//
// Frame order: Start and OnEnable take the first position (a pooled projectile is placed
// before it is activated, so its first sweep starts where it was launched); Update sweeps lastPosition ->
// position in LayerCollision and dispatches every contact, nearest first; LateUpdate stores the position for
// the next sweep. A kind that moves in Update must move before calling Projectile::Update so the sweep covers
// this frame's step; one that deactivates itself on the first contact gets the rest of the frame's contacts
// anyway and must ignore them.
//
// Units: world units and seconds; Speed in units per second. Direction is not normalised:
// a fan of darts adds 0.1 steps to its y.
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"

namespace ms {

class ICanTakeDamage;

class Projectile : public Component {
    MS_COMPONENT(Projectile, Component)
  public:
    static constexpr float kRadarDelay = 0.3f;  // seconds from launch until homing starts

    float Speed = 10;
    int Damage = 50;
    LayerMask LayerCollision;
    bool isPower = false;
    bool isUseRadar = false;
    bool isDetect = false;
    float radarRadius = 3;
    Handle<GameObject> target;
    float originalSpeed = 0;  // the template's Speed while a launch overrides it
    bool newSpeed = false;    // Speed came from a launch
    Vec2 lastPosition;

    // Who fired it; empty once that object is gone.
    GameObject* Owner() const;
    Vec2 Direction() const { return direction_; }
    Vec2 InitialVelocity() const { return initialVelocity_; }

    // Launches the projectile; called before it is activated. damage < 0 keeps the
    // current Damage; speed <= 0 restores the template's Speed if an earlier launch
    // overrode it. The right axis of the object is turned along `direction`. Homing from
    // an earlier launch is switched off; with useRadar, isUseRadar turns on kRadarDelay
    // seconds later (scaled time).
    void Initialize(GameObject* owner, Vec2 direction, Vec2 initialVelocity, bool powerBullet, bool useRadar,
                    int damage, float speed);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Hooks for the kinds, in this order; empty here. The base never calls
    // OnNotCollideWith. The hit is transient (valid during the call only).
    virtual void OnInitialized() {}
    virtual void OnNotCollideWith(const RaycastHit2D& other) {}
    virtual void OnCollideOwner() {}
    virtual void OnCollideTakeDamage(const RaycastHit2D& other, ICanTakeDamage& takeDamage) {}
    virtual void OnCollideOther(const RaycastHit2D& other) {}

    static void Reflect(TypeBuilder<Projectile>& t);

  protected:
    // Dispatches one contact of the sweep to the hooks.
    void HandleContact(const RaycastHit2D& hit);

  private:
    void EnableRadar() { isUseRadar = true; }

    Handle<GameObject> owner_;
    Vec2 direction_;
    Vec2 initialVelocity_;
    std::vector<RaycastHit2D> hits_;  // reused by every sweep
};

}  // namespace ms
