/*
 * Turns its object by a constant step each Update; speed loses its sign first, so rotateType alone
 * sets the direction, and 0.5 at 60 frames per second makes 30 degrees a second.
 */
#include "level/RotateAround.h"

#include <cmath>

#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"

MS_ENUM_NAMES(ms::RotateAround::Type, "Clk", "CClk")

namespace ms {

MS_REGISTER_COMPONENT(RotateAround)

void RotateAround::Reflect(TypeBuilder<RotateAround>& t) {
    t.Field("rotateType", &RotateAround::rotateType).Field("speed", &RotateAround::speed);
}

void RotateAround::Update() {
    // Angles grow counter-clockwise, so clockwise is negative.
    const float step = std::fabs(speed);
    transform().Rotate(rotateType == Type::Clk ? -step : step);
}

}  // namespace ms
