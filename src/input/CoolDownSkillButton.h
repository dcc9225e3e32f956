#pragma once
// An on-screen skill button with a cooldown: skill A (also the keyboard's "Power Skill"),
// skill B (on-screen only) or the hiding skill (also the keyboard's "Hide"). Each button
// owns its own GameplayControl, enabled while the button is active.
//
// It works as the dash button (CooldownBtn) does, with three differences:
// - the cooldown never drops below 3 s, whatever the upgrade ("skillRecharge" for A,
//   "hidingRecharge" for Hide; B keeps its `reduceTime` from the level data);
// - the cooldown starts only when the player accepted the skill (ControllerInput's
//   SkillAction* answered true): a refused press costs nothing;
// - while its own skill runs (A: isSkillAWorking, Hide: isSkillHidingWorking) the button
//   stands still: the counter and the fill wait for the skill to end.
// A Hide button pressed while the player hides always ends the hiding, cooling or not.
#include <memory>

#include "input/GameplayControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Button;
class CanvasGroup;
class Image;

enum class SkillAction { A = 0, B = 1, Hide = 2 };

class CoolDownSkillButton : public Component {
    MS_COMPONENT(CoolDownSkillButton, Component)
  public:
    static constexpr float kMinCoolDown = 3;  // seconds

    SkillAction skillAction = SkillAction::A;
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

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<CoolDownSkillButton>& t);

  private:
    bool OwnSkillRunning() const;

    bool allowWork = true;  // not cooling down
    bool canUse = true;     // interactable and taking the pointer
    std::unique_ptr<GameplayControl> controls;
};

}  // namespace ms

MS_ENUM_NAMES(ms::SkillAction, "A", "B", "Hide")
