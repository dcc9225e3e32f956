/*
 * Routes key actions, on-screen buttons and named calls to the player, and keeps the control panel
 * in step with the game. Awake builds the actions and subscribes their handlers, OnEnable and
 * OnDisable switch them on and off, and Start finds the player. Movement, jump and attack requests
 * pass only while the GameManager is in Playing; the skills, Dogge and UseShield have no such
 * check and take the player from the GameManager instead. Movement requests also set isMovingLeft
 * and isMovingRight, from which Update repeats the move each frame before it handles the developer
 * shortcut and the panel.
 */
#include "input/ControllerInput.h"

#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/GameplayNames.h"
#include "core/GlobalValue.h"
#include "core/IGameMenus.h"
#include "core/IPlayerAbilities.h"
#include "platform/app/LaunchOptions.h"
#include "platform/input/ControlPath.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeInfo.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(ControllerInput)

ControllerInput::UpButtonEvent ControllerInput::pressUpButton;

void ControllerInput::Reflect(TypeBuilder<ControllerInput>& t) {
    t.Field("rangeAttack", &ControllerInput::rangeAttack)
        .Field("container", &ControllerInput::container)
        .Field("ActionButtons", &ControllerInput::ActionButtons)
        .Field("btnJump", &ControllerInput::btnJump)
        .Field("btnMelee", &ControllerInput::btnMelee)
        .Field("btnRange", &ControllerInput::btnRange)
        .Field("btnDash", &ControllerInput::btnDash)
        .Field("btnHidingOff", &ControllerInput::btnHidingOff)
        .Field("btnDialogueNext", &ControllerInput::btnDialogueNext);
    // These strings are how other code reaches the methods: OnEnable invokes SetAgain by name and
    // BtnDartUI wires RangeAttack the same way, so a renamed entry must be changed there too.
    t.Method("MoveLeft", &ControllerInput::MoveLeft)
        .Method("MoveRight", &ControllerInput::MoveRight)
        .Method("StopMove", &ControllerInput::StopMove)
        .Method("FallDown", &ControllerInput::FallDown)
        .Method("Jump", &ControllerInput::Jump)
        .Method("JumpOff", &ControllerInput::JumpOff)
        .Method("MeleeAttack", &ControllerInput::MeleeAttack)
        .Method("RangeAttack", &ControllerInput::RangeAttack)
        .Method("SkillActionA", &ControllerInput::SkillActionA)
        .Method("SkillActionB", &ControllerInput::SkillActionB)
        .Method("SkillActionHide", &ControllerInput::SkillActionHide)
        .Method("SkillActionHideOff", &ControllerInput::SkillActionHideOff)
        .Method("NoHoldingNormalBullet", &ControllerInput::NoHoldingNormalBullet)
        .Method("Dogge", &ControllerInput::Dogge)
        .Method("UseShield", &ControllerInput::UseShield)
        .Method("DialogueTapToNext", &ControllerInput::DialogueTapToNext)
        .Method("TurnJump", &ControllerInput::TurnJump)
        .Method("TurnMelee", &ControllerInput::TurnMelee)
        .Method("TurnRange", &ControllerInput::TurnRange)
        .Method("TurnDash", &ControllerInput::TurnDash)
        .Method("SetAgain", &ControllerInput::SetAgain)
        .Method("IPlay", &ControllerInput::IPlay)
        .Method("ISuccess", &ControllerInput::ISuccess)
        .Method("IPause", &ControllerInput::IPause)
        .Method("IUnPause", &ControllerInput::IUnPause)
        .Method("IGameOver", &ControllerInput::IGameOver)
        .Method("IOnRespawn", &ControllerInput::IOnRespawn)
        .Method("IOnStopMovingOn", &ControllerInput::IOnStopMovingOn)
        .Method("IOnStopMovingOff", &ControllerInput::IOnStopMovingOff);
}

// The notification -----------------------------------------------------------------------

ControllerInput::UpButtonEvent::Id ControllerInput::UpButtonEvent::Subscribe(eventUpButton handler) {
    // An empty handler is not stored and gets id 0. The event is a static member, so its handlers
    // outlast any one router; a subscriber needs the returned id to remove its own.
    if (!handler) return 0;
    const Id id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
}

void ControllerInput::UpButtonEvent::Unsubscribe(Id id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void ControllerInput::UpButtonEvent::Raise() {
    // A copy, so subscribers may change the list while they are called.
    const auto handlers = handlers_;
    // The copy is a snapshot: a handler removed during the round is still called in it, and one
    // added waits for the next.
    for (const auto& h : handlers) h.second();
}

// Lifecycle ------------------------------------------------------------------------------

void ControllerInput::Awake() {
    Instance = this;
    controls = std::make_unique<GameplayControl>();
    Subscribe();
}

void ControllerInput::Subscribe() {
    const GameplayControl::PlayerControlActions pc = controls->PlayerControl();
    // The handlers capture this component: its own asset holds them, so they go with it.
    const auto on = [](InputAction* action, InputActionEvent InputAction::*phase, auto handler) {
        // A null action is skipped, so that control simply does nothing.
        if (action) (action->*phase).Subscribe(handler);
    };
    on(pc.DLeft(), &InputAction::started, [this](const InputCallbackContext&) { MoveLeft(); });
    // A release says which direction it belongs to, so StopMove can tell an outdated release from
    // the current one.
    on(pc.DLeft(), &InputAction::canceled, [this](const InputCallbackContext&) { StopMove(kStopLeft); });
    on(pc.DRight(), &InputAction::started, [this](const InputCallbackContext&) { MoveRight(); });
    on(pc.DRight(), &InputAction::canceled, [this](const InputCallbackContext&) { StopMove(kStopRight); });
    on(pc.DDown(), &InputAction::started, [this](const InputCallbackContext&) { FallDown(); });
    on(pc.Jump(), &InputAction::started, [this](const InputCallbackContext&) { Jump(); });
    on(pc.Jump(), &InputAction::canceled, [this](const InputCallbackContext&) { JumpOff(); });
    on(pc.Block(), &InputAction::started, [this](const InputCallbackContext&) { UseShield(true); });
    on(pc.Block(), &InputAction::canceled, [this](const InputCallbackContext&) { UseShield(false); });
    on(pc.Melee(), &InputAction::started, [this](const InputCallbackContext&) { MeleeAttack(); });
    on(pc.Throw(), &InputAction::started, [this](const InputCallbackContext&) { RangeAttack(false); });
}

void ControllerInput::OnEnable() {
    // Looks for the switch again 0.1 s later, which replaces the result of Start and refreshes it
    // each time the router is turned back on.
    Invoke("SetAgain", 0.1f);
    if (controls) controls->PlayerControl().Enable();
}

void ControllerInput::Start() {
    Player = scene().FindObjectOfType<ms::Player>();
    if (!Player) Log::Error("There are no Player character on scene");
    butActive = FindButtonActivated();
}

void ControllerInput::OnDisable() {
    if (controls) controls->PlayerControl().Disable();
}

void ControllerInput::SetAgain() {
    butActive = FindButtonActivated();
}

Component* ControllerInput::FindButtonActivated() const {
    // The interactive switches are level objects; they are reached by type name and by the
    // operation name TriggerButtonAction, both part of the level data's contract.
    const TypeInfo* type = TypeRegistry::Find("ButtonActivated");
    if (!type) return nullptr;
    // The first match in scene order wins. Inactive objects and those being destroyed are skipped,
    // and a type derived from ButtonActivated counts as well.
    for (GameObject* o : scene().objects()) {
        if (o->IsBeingDestroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (!c->IsBeingDestroyed() && c->GetType().IsA(*type)) return c.get();
    }
    return nullptr;
}

// Requests -------------------------------------------------------------------------------

bool ControllerInput::PlayingState() const {
    const GameManager* gm = GameManager::Instance.Get();
    return gm && gm->State == GameManager::GameState::Playing;
}

ms::Player* ControllerInput::ManagedPlayer() const {
    const GameManager* gm = GameManager::Instance.Get();
    // Null without a manager, without its player, or when that player is not an ms::Player;
    // callers treat all three alike.
    return gm ? dynamic_cast<ms::Player*>(gm->Player.Get()) : nullptr;
}

IPlayerAbilities* ControllerInput::AbilitiesOf(ms::Player* player, const char* what) {
    if (!player) return nullptr;
    IPlayerAbilities* abilities = player->gameObject().GetComponent<IPlayerAbilities>();
    if (!abilities && !abilitiesWarned_) {
        // One flag covers all the ability requests, so a player without abilities gives a single
        // warning, not one per key press.
        abilitiesWarned_ = true;
        Log::Warning(LogPrefix() + ": the player '" + player->name() +
                     "' has no component implementing IPlayerAbilities; " + what +
                     " is skipped (and so are its melee, throw and skill requests from now on)");
    }
    return abilities;
}

void ControllerInput::MoveLeft() {
    if (!PlayingState()) return;
    if (ms::Player* p = Player.Get()) p->MoveLeft();
    // The flags are set even without a player. MoveLeft and MoveRight each clear the other's flag,
    // and HeldMovementStep repeats the move from them.
    isMovingLeft = true;
    isMovingRight = false;
}

void ControllerInput::MoveRight() {
    if (!PlayingState()) return;
    if (ms::Player* p = Player.Get()) p->MoveRight();
    isMovingLeft = false;
    isMovingRight = true;
}

void ControllerInput::StopMove(int direction) {
    // A forced stop ignores the game state, so it also works when the game is not in Playing.
    if (direction == kStopForced) {
        DoStop();
        return;
    }
    if (!PlayingState()) return;
    // Only the release of the current direction stops the player: hold left, press right, then let
    // go of left, and isMovingLeft is already false, so the run to the right goes on.
    if ((direction == kStopRight && isMovingRight) || (direction == kStopLeft && isMovingLeft)) DoStop();
}

void ControllerInput::DoStop() {
    if (ms::Player* p = Player.Get()) p->StopMove();
    isMovingLeft = false;
    isMovingRight = false;
}

void ControllerInput::FallDown() {
    if (!PlayingState()) return;
    if (ms::Player* p = Player.Get()) p->FallDown();
    // Raised by the down action, after the player's own FallDown, so handlers run with that
    // request already made.
    if (pressUpButton.subscriberCount() > 0) pressUpButton.Raise();
}

void ControllerInput::Jump() {
    if (!PlayingState()) return;
    if (ms::Player* p = Player.Get()) p->Jump();
}

void ControllerInput::JumpOff() {
    if (!PlayingState()) return;
    if (ms::Player* p = Player.Get()) p->JumpOff();
}

void ControllerInput::MeleeAttack() {
    if (!PlayingState()) return;
    if (IPlayerAbilities* a = AbilitiesOf(Player.Get(), "MeleeAttack")) a->MeleeAttack();
}

void ControllerInput::RangeAttack(bool power) {
    if (!PlayingState()) return;
    if (IPlayerAbilities* a = AbilitiesOf(Player.Get(), "RangeAttack")) a->RangeAttack(power);
}

bool ControllerInput::SkillActionA() {
    IPlayerAbilities* a = AbilitiesOf(ManagedPlayer(), "SkillActionA");
    // False can mean that no player or abilities were found, or that BeginSkillA itself refused;
    // the caller cannot tell which.
    return a && a->BeginSkillA();
}

bool ControllerInput::SkillActionB() {
    IPlayerAbilities* a = AbilitiesOf(ManagedPlayer(), "SkillActionB");
    return a && a->BeginSkillB();
}

bool ControllerInput::SkillActionHide() {
    IPlayerAbilities* a = AbilitiesOf(ManagedPlayer(), "SkillActionHide");
    return a && a->BeginSkillHide();
}

void ControllerInput::SkillActionHideOff() {
    if (IPlayerAbilities* a = AbilitiesOf(ManagedPlayer(), "SkillActionHideOff")) a->HidingOff();
}

void ControllerInput::NoHoldingNormalBullet() {
    if (ms::Player* p = Player.Get()) p->isHoldNormalBullet = false;
}

void ControllerInput::Dogge() {
    if (ms::Player* p = ManagedPlayer()) p->Dogge(false);
}

void ControllerInput::UseShield(bool use) {
    // No check for Playing here: with one, a release outside Playing would be dropped and leave
    // isUsingShield true.
    if (ms::Player* p = ManagedPlayer()) p->isUsingShield = use;
}

void ControllerInput::DialogueTapToNext() {
    const GameManager* gm = GameManager::Instance.Get();
    if (!gm || !gm->isInDialogue) return;
    Component* button = butActive.Get();
    // Called by name because the switch is known only as a Component; false means it has no such
    // method. With no switch found, the tap is dropped without a warning.
    if (button && !button->CallMethod("TriggerButtonAction"))
        Log::Warning(LogPrefix() + ": '" + button->name() +
                     "' has no operation TriggerButtonAction; the dialogue tap is skipped");
}

void ControllerInput::TurnJump(bool isOn) {
    Show(btnJump, isOn);
}
void ControllerInput::TurnMelee(bool isOn) {
    Show(btnMelee, isOn);
}
void ControllerInput::TurnRange(bool isOn) {
    Show(btnRange, isOn);
}
void ControllerInput::TurnDash(bool isOn) {
    Show(btnDash, isOn);
}

void ControllerInput::Show(const Handle<GameObject>& button, bool show) {
    // PanelStep calls this each frame, so SetActive is kept for a real change instead of being
    // repeated over and over.
    if (GameObject* o = button.Get(); o && o->activeSelf() != show) o->SetActive(show);
}

// Every frame ----------------------------------------------------------------------------

void ControllerInput::Update() {
    HeldMovementStep();
    DeveloperShortcutStep();
    PanelStep();
}

void ControllerInput::HeldMovementStep() {
    if (!PlayingState()) return;
    ms::Player* p = Player.Get();
    if (!p) return;
    // The input handlers run once per press, so the held direction is repeated here each frame,
    // and again when the game returns to Playing with a flag still set.
    if (isMovingRight)
        p->MoveRight();
    else if (isMovingLeft)
        p->MoveLeft();
}

void ControllerInput::DeveloperShortcutStep() {
    if (!LaunchOptions::Current().dev) return;
    // Parsed once: a path query by text would allocate every frame.
    static const std::optional<ControlPath> kLeftCtrl = ControlPath::Parse("<Keyboard>/leftCtrl");
    static const std::optional<ControlPath> kR = ControlPath::Parse("<Keyboard>/r");
    static const std::optional<ControlPath> kLeftShift = ControlPath::Parse("<Keyboard>/leftShift");
    const InputDevices& devices = Input::Devices();
    // Ctrl may be held for long, but R counts only in the frame it goes down, so holding both
    // restarts once.
    if (!devices.IsControlPressed(*kLeftCtrl) || !devices.WasControlPressedThisFrame(*kR)) return;
    // The router is the one owner of Ctrl+R; with Shift it also wipes the saved progress
    // and starts the game over from the boot scene, as a first run would.
    if (devices.IsControlPressed(*kLeftShift)) {
        // The progress is deleted before the scene is loaded, so that the new start finds none of
        // it. The return keeps the ordinary restart from running as well.
        if (SettingsStore* store = GlobalValue::Store()) store->DeleteAll();
        SceneManager::LoadScene(0);
        return;
    }
    if (IGameMenus* menu = GameMenus::Find(scene()))
        menu->RestartGame();
    else
        Log::Warning(LogPrefix() + ": no MenuManager in the scene; the restart is skipped");
}

void ControllerInput::SetGroup(CanvasGroup* group, bool visible, bool interactable) {
    if (!group) return;
    // Visibility also decides whether the group catches taps; interactable is separate so that a
    // caller can leave it as it was.
    group->alpha = visible ? 1.f : 0.f;
    group->interactable = interactable;
    group->blocksRaycasts = visible;
}

void ControllerInput::PanelStep() {
    const ms::Player* p = Player.Get();
    const GameManager* gm = GameManager::Instance.Get();

    // The hiding skill fades the whole panel and lets taps through, except its own off button.
    const bool hiding = p && p->isSkillHidingWorking;
    // Passes the group's own interactable back in, so hiding changes only its alpha and whether it
    // catches taps.
    if (CanvasGroup* c = container.Get()) SetGroup(c, !hiding, c->interactable);
    Show(btnHidingOff, hiding);

    const bool inDialogue = gm && gm->isInDialogue;
    const int hidingZone = Layers::NameToLayer(GameplayNames::kHidingZoneLayer);
    // The test for 0 or more keeps a failed layer lookup from counting as a hiding zone.
    const bool inHidingZone = p && hidingZone >= 0 && p->gameObject().layer() == hidingZone;
    const bool actionsOn = !inHidingZone && !inDialogue;
    // Either a hiding zone or a dialogue is enough to turn the action buttons off, while the next
    // button below appears only for a dialogue.
    SetGroup(ActionButtons.Get(), actionsOn, actionsOn);
    Show(btnDialogueNext, inDialogue);
}

}  // namespace ms
