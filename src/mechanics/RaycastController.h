#pragma once
// The box, ray layout and corner points shared by every ray-cast motor (the character
// motor, and the moving platforms that carry riders). It owns no movement: a subclass
// refreshes the corners at the start of each move and casts its rays from them.
//
// Units are world units. Every ray starts kSkinWidth inside the box, so a box resting
// against a surface still sees it; every stop leaves that gap.
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace ms {

class BoxCollider2D;

class RaycastController : public Component {
    MS_COMPONENT(RaycastController, Component)
  public:
    static constexpr float skinWidth = 0.015f;

    // Corners of the box shrunk by skinWidth on every side, in world units.
    struct RaycastOrigins {
        Vec2 topLeft;
        Vec2 topRight;
        Vec2 bottomLeft;
        Vec2 bottomRight;
    };

    LayerMask collisionMask;  // what the rays hit; callers may swap it at run time
    bool horizontalCollide = true;
    int horizontalRayCount = 4;  // raised to at least 2 on the first frame
    int verticalRayCount = 4;
    float horizontalRaySpacing = 0;
    float verticalRaySpacing = 0;
    Handle<BoxCollider2D> boxcollider;  // the object's own box when left empty
    RaycastOrigins raycastOrigins;

    // Recomputes the spacing from the box as it is now. Runs on the first frame; call it
    // again after the box changes size.
    void CalculateRaySpacing();
    void UpdateRaycastOrigins();

    void Awake() override;
    void Start() override;
    static void Reflect(TypeBuilder<RaycastController>& t);

  protected:
    struct Box {
        Vec2 min;
        Vec2 max;
    };
    // World bounds of the box inset by skinWidth; an empty box at the object's position
    // when there is no box collider.
    Box ShrunkBounds() const;
};

}  // namespace ms
