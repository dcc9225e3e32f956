#pragma once
// One screen shake, added to the camera's object by CameraPlay::EarthQuakeShake. While it
// lives it drives its own full-screen pass (its "material", a ScreenEffect made on the
// first processed frame) with the pass SCShader: the whole world picture jitters, faster
// with a larger Speed and wider with a larger Size. Several shakes on one camera each
// have their own pass, and the engine adds their offsets up.
//
// Timer runs from 0 to 1 over Duration seconds of scaled time (a paused game holds the
// shake); past 1 the component removes itself. Switching it off or removing it takes its
// pass away at once.
//
// Pass parameters, set every processed frame: "time" = TimeX (running seconds, back to 0
// above 100), "speed" = Speed, "size" = Size * 0.008 (a fraction of the picture height:
// Size 2 swings by up to 11.5 canvas pixels).
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace ms {

class ScreenEffect;

class CameraPlay_Shake : public Component {
    MS_COMPONENT(CameraPlay_Shake, Component)
  public:
    static constexpr float kSizeToPicture = 0.008f;
    static constexpr float kTimeWrap = 100.f;

    std::string SCShader = "CameraPlay/Shake";  // the pass, by name
    float TimeX = 1;
    // (source width, source height, 0, 0) of the picture being processed.
    std::vector<float> ScreenResolution{0, 0, 0, 0};
    Handle<ScreenEffect> SCMaterial;  // made on the first processed frame; never saved
    float Value = 0.5f;
    float Size = 1;
    float Duration = 1;  // seconds
    float Timer = 1;     // progress 0..1
    float Speed = 15;

    // Removes the shake now (its pass goes at once, the component at the end of the frame).
    void ForceDestroy();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<CameraPlay_Shake>& t);

  private:
    void DestroyMaterial();
};

}  // namespace ms
