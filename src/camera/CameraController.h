#pragma once
// A plain follow camera for scenes without the level camera: each frame it closes a share
// (trackingSpeed x 3 x frame time) of the distance to a point one unit right of its target.
#include "platform/scene/Component.h"

namespace ms {

class CameraController : public Component {
    MS_COMPONENT(CameraController, Component)
  public:
    static constexpr const char* kDefaultTargetName = "Character";

    Handle<GameObject> target;  // the object named "Character" when left empty
    float trackingSpeed = 2;

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<CameraController>& t);
};

}  // namespace ms
