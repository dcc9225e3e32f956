#pragma once
// The player sensor of enemies and bosses, in one of three shapes:
//   LookAHead  a fan of numberLineCheck + 1 sight lines from the check point, detectDistance
//              ahead, spread `width` across the look direction (the check point's up axis);
//              a target behind something on blockTheViewLayer is not seen. All lines are
//              cast and the last one that sees a target wins.
//   Circle     a circle of `radius` at the check point + circleOffset (x mirrored by the
//              look direction).
//   Box        a box of `size` at the check point + boxOffset (x mirrored likewise).
// With the defaults the fan is 6 lines 5 units long, 1 unit apart at their far ends. A fan
// of a single line (numberLineCheck 0) looks straight ahead.
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"

namespace ms {

class CheckTargetHelper : public Component {
    MS_COMPONENT(CheckTargetHelper, Component)
  public:
    enum class CheckTargetType : int32_t { LookAHead = 0, Circle = 1, Box = 2 };

    CheckTargetType checkTargetType = CheckTargetType::LookAHead;
    LayerMask targetLayer;
    Handle<GameObject> checkPoint;  // the own object when left empty
    float detectDistance = 5;
    float width = 5;
    int numberLineCheck = 5;
    LayerMask blockTheViewLayer;
    float radius = 3;
    Vec2 circleOffset{0, 0};
    Vec2 size{5, 2};
    Vec2 boxOffset{0, 0};
    int dir = 1;
    Vec2 limitUp;

    // The object seen looking in `direction` (+1 right, -1 left), or null. Valid this frame.
    GameObject* CheckTarget(int direction);
    // The fan with a reach of `customDistance` and no view blocking: true at the first line
    // that meets a target.
    bool CheckTargetManual(int direction, float customDistance);

    static void Reflect(TypeBuilder<CheckTargetHelper>& t);

  private:
    Transform& Origin();
    // End of line i of the fan reaching `reach` ahead.
    Vec2 LineEnd(int i, float reach, int direction);
};

}  // namespace ms

MS_ENUM_NAMES(ms::CheckTargetHelper::CheckTargetType, "LookAHead", "Circle", "Box")
