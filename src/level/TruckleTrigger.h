#pragma once
// The load sensor of one side of a pulley: every frame it looks for something of
// `detectLayer` in a box of `checkSize` at its position + `offset`. The side is loaded
// while it finds the hero, grounded and above the sensor, or a gravity-driven prop (a
// crate). A loaded side takes the pulley whenever the pulley is free, so with both sides
// loaded the first keeps it until it is released and then the other takes over; the side
// holding the pulley tells it when it is left.
#include <cstdint>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace ms {

class Collider2D;
class TruckleController;

class TruckleTrigger : public Component {
    MS_COMPONENT(TruckleTrigger, Component)
  public:
    enum class TRUCKLEPOS : int32_t { LEFT = 0, RIGHT = 1 };

    LayerMask detectLayer;
    TRUCKLEPOS pos = TRUCKLEPOS::LEFT;
    Handle<TruckleController> truckleController;
    Vec2 checkSize{1, 0.5f};
    Vec2 offset;
    bool detected = false;

    void Update() override;
    static void Reflect(TypeBuilder<TruckleTrigger>& t);

  private:
    std::vector<Collider2D*> found_;  // this frame's overlaps, only within Update
};

}  // namespace ms
