#pragma once
// A fade from a colour to clear as a scene starts, over everything on screen. It draws
// whiteTexture (empty: a plain rectangle) over the whole screen tinted with the current
// colour, which goes linearly from `color` to transparent black in `time` seconds of
// scaled time; then the object destroys itself.
//
// The overlay is a canvas of its own, made on this object when it wakes, with a sorting
// order above every panel; it never catches the pointer. Put the component on an object
// of its own at the root of the scene.
#include "platform/math/Color.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"

namespace ms {

class Image;

class CameraFadeInEffect : public Component {
    MS_COMPONENT(CameraFadeInEffect, Component)
  public:
    static constexpr int kSortingOrder = 30000;  // above every panel canvas

    SpriteAsset whiteTexture;
    Color color = Color::Black();
    float time = 1;  // seconds

    float elapsed() const { return elapsed_; }
    const Color& currentColor() const { return current_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<CameraFadeInEffect>& t);

  private:
    float elapsed_ = 0;
    Color current_;
    Handle<Image> overlay_;
};

}  // namespace ms
