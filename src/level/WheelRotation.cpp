/*
 * Compares each frame's position with the one stored a frame earlier, which Start seeds so the
 * first Update measures from where the object stands.
 */
#include "level/WheelRotation.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(WheelRotation)

void WheelRotation::Reflect(TypeBuilder<WheelRotation>& t) {
    t.Field("speed", &WheelRotation::speed);
}

void WheelRotation::Start() {
    lastPosition = transform().position();
}

void WheelRotation::Update() {
    const Vec2 p = transform().position();
    const float step = speed * Time::deltaTime();
    // Growth wins over shrinkage: x up with y down still turns by -step.
    if (p.x > lastPosition.x || p.y > lastPosition.y)
        transform().Rotate(-step);
    else if (p.x < lastPosition.x || p.y < lastPosition.y)
        transform().Rotate(step);
    lastPosition = p;
}

}  // namespace ms
