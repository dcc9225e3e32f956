#pragma once
// A bar whose fill image shows `value` in 0..1 (the loading bar, health bars).
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ms {

class Image;

class ProgressBar : public Component {
    MS_COMPONENT(ProgressBar, Component)
  public:
    float value = 0;
    Handle<Image> fill;

    void SetValue(float v);
    void LateUpdate() override;
    static void Reflect(TypeBuilder<ProgressBar>& t);
};

}  // namespace ms
