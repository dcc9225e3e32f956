#pragma once
// An endless breathing zoom for menu scenes: from its first frame the camera's size runs
// from minSize up to maxSize and back down again, each way taking 1 / speed seconds.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class Camera;

class CameraAutoZoomInOutUI : public Component {
    MS_COMPONENT(CameraAutoZoomInOutUI, Component)
  public:
    float speed = 1;  // passes per second
    float minSize = 4;
    float maxSize = 5;
    Handle<Camera> camera;  // the camera on this object when left empty

    void Start() override;
    static void Reflect(TypeBuilder<CameraAutoZoomInOutUI>& t);

  private:
    Routine Breathe();
};

}  // namespace ms
