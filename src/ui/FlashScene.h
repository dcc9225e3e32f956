#pragma once
// The splash screen's loader: `delay` seconds after its first frame it loads `sceneLoad`
// in the background with the loading bar and label.
#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class ProgressBar;
class Text;

class FlashScene : public Component {
    MS_COMPONENT(FlashScene, Component)
  public:
    std::string sceneLoad = "scene name";
    float delay = 2.0f;  // scaled seconds
    Handle<ProgressBar> slider;
    Handle<Text> progressText;

    void Start() override;
    static void Reflect(TypeBuilder<FlashScene>& t);

  private:
    Routine LoadAfterDelay();
};

}  // namespace ms
