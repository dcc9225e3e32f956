#pragma once
// The level's input router: the one place where the player's intent reaches the player
// character. Keyboard and gamepad actions arrive through its own GameplayControl; the
// on-screen control panel's buttons call its operations by name (press and release
// wiring in data/prefabs/input/ControlPanel.json). Movement, jump, fall-down and attack
// requests pass only while GameManager's state is Playing and are dropped otherwise
// (nothing is queued); shield, dash and skill requests pass in any state.
//
// Held direction: a move request remembers its direction (isMovingLeft / isMovingRight,
// at most one true) and the router re-applies it every Playing frame, so the newest of
// two held directions wins, releasing the older one changes nothing, and a direction
// still held when play resumes after a pause in another state moves the player again
// without a new press. StopMove(direction) releases: 1 right, -1 left, -2 always.
//
// Every frame it also fades the on-screen panel for the hiding skill, hides the action
// buttons inside a hiding zone or during dialogue, and shows the dialogue's next-line
// button. With --dev, Left Ctrl + R restarts the level (Left Shift as well: wipes the saved
// progress and starts over from the boot scene); no other component owns that shortcut.
//
// The "Dash", "Power Skill" and "Hide" actions are not the router's: the dash and skill
// buttons (CooldownBtn, CoolDownSkillButton) hear them on their own action maps, so a key
// press goes through the same cooldown as a tap and reaches Dogge / SkillAction* once.
//
// Which player: movement, jump and attacks go to the Player found on the first frame;
// shield, dash and skills to the player GameManager holds (the same object in a
// well-formed level). Melee, throw, skills and hiding-off go through IPlayerAbilities on
// that player's object; a player without it has those requests skipped with one warning.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/IControllerInput.h"
#include "core/IListener.h"
#include "input/GameplayControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class CanvasGroup;
class IPlayerAbilities;
class Player;

class ControllerInput : public Component, public IListener, public IControllerInput {
    MS_COMPONENT(ControllerInput, Component)
  public:
    // A parameterless notification.
    using eventUpButton = std::function<void()>;

    // Subscribers of a notification, called in the order they subscribed. A subscriber may
    // unsubscribe (itself or another) or subscribe while it is being called: the call goes
    // to the list as it stood when Raise began.
    class UpButtonEvent {
      public:
        using Id = std::uint64_t;  // 0 is never issued
        Id Subscribe(eventUpButton handler);
        void Unsubscribe(Id id);
        int subscriberCount() const { return static_cast<int>(handlers_.size()); }
        void Raise();

      private:
        std::vector<std::pair<Id, eventUpButton>> handlers_;
        Id nextId_ = 1;
    };

    static constexpr int kStopRight = 1;
    static constexpr int kStopLeft = -1;
    static constexpr int kStopForced = -2;

    static inline Handle<ControllerInput> Instance;
    // Raised after every accepted fall-down request; interactive switches subscribe while
    // they are active.
    static UpButtonEvent pressUpButton;

    Handle<GameObject> rangeAttack;     // set in the level data; no logic reads it
    Handle<CanvasGroup> container;      // the whole on-screen panel
    Handle<CanvasGroup> ActionButtons;  // the action buttons inside the panel
    Handle<GameObject> btnJump;
    Handle<GameObject> btnMelee;
    Handle<GameObject> btnRange;
    Handle<GameObject> btnDash;
    Handle<GameObject> btnHidingOff;     // ends the hiding skill
    Handle<GameObject> btnDialogueNext;  // the next-line button of a dialogue

    // Gated on Playing.
    void MoveLeft();
    void MoveRight();
    void StopMove(int direction) override;
    void FallDown();
    void Jump();
    void JumpOff();
    void MeleeAttack();
    void RangeAttack(bool power);
    // Not gated.
    bool SkillActionA();
    bool SkillActionB();
    bool SkillActionHide();
    void SkillActionHideOff();
    void NoHoldingNormalBullet();
    void Dogge();
    void UseShield(bool use);
    void DialogueTapToNext();
    void TurnJump(bool isOn);
    void TurnMelee(bool isOn);
    void TurnRange(bool isOn);
    void TurnDash(bool isOn);
    // Finds the level's interactive switch again (scheduled 0.1 s after activation).
    void SetAgain();

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    // The held direction being re-applied (for the debug inspector and tests).
    bool movingLeft() const { return isMovingLeft; }
    bool movingRight() const { return isMovingRight; }
    GameplayControl* gameplayControl() const { return controls.get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<ControllerInput>& t);

  private:
    bool PlayingState() const;
    // The player GameManager holds, or null.
    ms::Player* ManagedPlayer() const;
    // IPlayerAbilities on that player's object, or null after one warning naming `what`.
    IPlayerAbilities* AbilitiesOf(ms::Player* player, const char* what);
    void Subscribe();
    void HeldMovementStep();
    void DeveloperShortcutStep();
    void PanelStep();
    void DoStop();
    Component* FindButtonActivated() const;
    static void Show(const Handle<GameObject>& button, bool show);
    static void SetGroup(CanvasGroup* group, bool visible, bool interactable);

    Handle<ms::Player> Player;    // found on the first frame
    Handle<Component> butActive;  // the level's ButtonActivated, if any
    std::unique_ptr<GameplayControl> controls;
    bool isMovingLeft = false;
    bool isMovingRight = false;
    bool abilitiesWarned_ = false;
};

}  // namespace ms
