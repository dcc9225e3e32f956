#pragma once
// A tutorial flag: the first time the playing hero touches it, the level's Tutorial shows
// the picture for the device the player last used (keyboard, gamepad or touch: each has
// its own picture, the keyboard's `tutorialSprite` standing in for one not given), and
// the flag's trigger switches off so it fires once.
#include "core/IPlayerContact.h"
#include "platform/input/ControlPath.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"

namespace ms {

class TutorialFlag : public Component, public IPlayerContact {
    MS_COMPONENT(TutorialFlag, Component)
  public:
    SpriteAsset tutorialSprite;  // keyboard and mouse
    SpriteAsset gamepadSprite;
    SpriteAsset touchSprite;

    // The picture for a player whose last device is `kind` (none yet: touch, as on a phone).
    const SpriteAsset& PictureFor(InputDeviceKind kind) const;

    void OnPlayerContactEnter() override;
    static void Reflect(TypeBuilder<TutorialFlag>& t);

  private:
    bool fired_ = false;
};

}  // namespace ms
