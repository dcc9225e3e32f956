#pragma once
// Base of the 2D colliders. A collider belongs to a scene object; the object's layer (read
// at the moment of each query or contact, so it may change at run time) decides what sees
// it. It is in the physics world while it is on (enabled and its object active): it joins
// in OnEnable and leaves in OnDisable, which ends its contacts (the other side gets its
// exit callbacks at once).
//
// A collider rides on the nearest Rigidbody2D of its object or its ancestors; without one
// it is static geometry that code may still move by its transform. Shape fields written
// by code (size, radius, points, offset, isTrigger) take effect at the next physics step,
// or at the next query for a collider added this frame.
#include "platform/physics/Bounds2D.h"
#include "platform/scene/Component.h"

namespace ms {

template <class C>
class TypeBuilder;
struct ColliderShapes;
struct ColliderRecord;
class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
    MS_COMPONENT(Collider2D, Component)
  public:
    static void Reflect(TypeBuilder<Collider2D>& t);

    bool isTrigger = false;
    Vec2 offset{};  // local units, before the object's scale

    // The world-space box around the shape as its fields and transform are now.
    virtual Bounds2D bounds() const = 0;
    // The body this collider moves with, or nullptr (static) or when it is off.
    Rigidbody2D* attachedRigidbody() const;

    // Appends the shape in world units (engine side: the physics world builds from this).
    virtual void AppendWorldShapes(ColliderShapes& out) const = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Whether the shape fields of the class differ from the last ones built, and
    // remembering them when the world builds.
    virtual bool ShapeFieldsChanged() const = 0;
    virtual void RememberShapeFields() = 0;

    // A point of the collider's local space (offset applied) in world units.
    Vec2 WorldPoint(Vec2 local) const;
    // A length in local units scaled by the object's largest absolute world scale.
    float WorldLength(float local) const;

  private:
    friend class PhysicsWorld2D;
    bool ShapeOutdated() const;
    void MarkShapeBuilt();

    PhysicsWorld2D* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
    bool builtTrigger_ = false;
    Vec2 builtOffset_{};
};

}  // namespace ms
