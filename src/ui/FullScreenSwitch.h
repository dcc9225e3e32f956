#pragma once
// The settings switch for full screen. Its icon follows the window (so F11 shows on it too);
// where there is no window to change (headless, a platform without windows) the button is
// not interactable and Toggle does nothing. The choice is remembered by the application
// (Application::kFullscreenKey) for the next start.
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ms {

class Button;
class Image;

class FullScreenSwitch : public Component {
    MS_COMPONENT(FullScreenSwitch, Component)
  public:
    Handle<Button> button;  // default: the Button on this object
    Handle<Image> icon;
    SpriteAsset onSprite;
    SpriteAsset offSprite;

    void Toggle();

    void Start() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<FullScreenSwitch>& t);
};

}  // namespace ms
