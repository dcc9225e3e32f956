#pragma once
// A full-screen image pass applied between the rendered world and the output, selected by
// name ("CameraPlay/Shake", "Fade") with float and vector parameters. While the component
// is on, the render module applies its pass every frame with the current parameters.
#include <string>

#include "platform/render/RenderWorld.h"
#include "platform/render/ScreenPassSettings.h"
#include "platform/scene/Component.h"

namespace ms {

class ScreenEffect : public Component {
    MS_COMPONENT(ScreenEffect, Component)
  public:
    std::string shader;  // the pass name

    void SetFloat(std::string_view key, float value) { Settings().SetFloat(key, value); }
    void SetVector(std::string_view key, PassVector value) { Settings().SetVector(key, value); }
    float GetFloat(std::string_view key, float fallback = 0) const {
        return settings_.GetFloat(key, fallback);
    }
    ScreenPassSettings& Settings();

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<ScreenEffect>& t);

  private:
    ScreenPassSettings settings_{""};
};

}  // namespace ms
