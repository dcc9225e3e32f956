#pragma once
// The on-screen dash button, and where the keyboard's "Dash" action lands: the button owns
// its own GameplayControl and subscribes to "Dash" started, so a key press and a tap take
// the same road (OnBtnPress) and the same cooldown. Nothing else in the game dashes on the
// "Dash" action.
//
// A press passes only while the button is ready and usable and the player is not behind
// its shield, in skill A or hiding; it then starts the cooldown (`coolDown` seconds of
// scaled time) and asks ControllerInput::Dogge. While cooling, the button's CanvasGroup is
// not interactable (so taps are refused and the Button shows its disabled tint) and
// `image` (a radial fill, the ring of the UI skin) refills clockwise from empty to full.
//
// The dash upgrade (GlobalValue::UpgradeItemPower("doggeRecharge"), seconds) is taken off
// `coolDown` on the first frame with no lower bound: an upgrade at least as long as the
// cooldown leaves the dash ready every frame. Going inactive while the level waits on the
// continue offer or is over clears the counter, so the button is ready on the continue.
#include <memory>

#include "input/GameplayControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Button;
class CanvasGroup;
class Image;
class Player;

class CooldownBtn : public Component {
    MS_COMPONENT(CooldownBtn, Component)
  public:
    float coolDown = 3;         // seconds, after the upgrade is applied
    float reduceTime = 0;       // seconds taken off on the first frame
    float coolDownCounter = 0;  // seconds left; ready at 0 or below
    // Taken from the button's own object when not set.
    Handle<Image> image;
    Handle<Button> btn;
    Handle<CanvasGroup> canvasGroup;

    void OnBtnPress();

    bool isReady() const { return allowWork && coolDownCounter <= 0; }
    GameplayControl* gameplayControl() const { return controls.get(); }

    // The per-frame cooldown shared with the skill buttons: counts `counter` down while
    // `allowWork` is false (ready again at 0 or below), sets the radial fill to the share of
    // `coolDown` already passed (full when `coolDown` is not positive), makes `group`
    // interactable exactly while the counter is out, and answers whether the button can be
    // used now (its group interactable and taking the pointer).
    static bool StepCooldown(float& counter, bool& allowWork, float coolDown, Image* image,
                             CanvasGroup* group);
    // The player GameManager holds, or null.
    static ms::Player* ManagedPlayer();
    // Fills missing references from `self`'s object; one warning when it has no group.
    static void FillReferences(Component& self, Handle<Image>& image, Handle<Button>& btn,
                               Handle<CanvasGroup>& canvasGroup);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<CooldownBtn>& t);

  private:
    bool allowWork = true;  // not cooling down
    bool canUse = true;     // interactable and taking the pointer
    std::unique_ptr<GameplayControl> controls;
};

}  // namespace ms
