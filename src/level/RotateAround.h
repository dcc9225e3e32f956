#pragma once
// A steady spinner (saw blades, cogs, the rotating crosses of a level): it turns by
// |`speed`| degrees every frame, not per second, clockwise for `Clk` and the other way
// for `CClk`.
#include <cstdint>

#include "platform/scene/Component.h"

namespace ms {

class RotateAround : public Component {
    MS_COMPONENT(RotateAround, Component)
  public:
    enum class Type : int32_t { Clk = 0, CClk = 1 };
    Type rotateType = Type::Clk;
    float speed = 0.5f;  // degrees per frame

    void Update() override;
    static void Reflect(TypeBuilder<RotateAround>& t);
};

}  // namespace ms
