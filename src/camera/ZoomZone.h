#pragma once
// A trigger area with its own camera size: while the player stands in it the level camera
// zooms to `orthographicSize` (over the idle zoom); leaving it returns the camera to its
// normal size.
#include "platform/scene/Component.h"

namespace ms {

class ZoomZone : public Component {
    MS_COMPONENT(ZoomZone, Component)
  public:
    float orthographicSize = 2.5f;  // half the visible height in world units
    bool isZooming = false;

    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<ZoomZone>& t);
};

}  // namespace ms
