/*
 * Turns a tap or a key press into one request to the router and, once that is accepted, starts a
 * cooldown that the frame updates run down. Awake wires the keys, and enabling or disabling the
 * button switches their action map with it. Start settles coolDown, the value an accepted press
 * later copies into the counter. allowWork and the counter carry the cooldown from OnBtnPress to
 * Update, which passes them to CooldownBtn's shared step and keeps the answer in canUse for the
 * next press.
 */
#include "input/CoolDownSkillButton.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "input/ControllerInput.h"
#include "input/CooldownBtn.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(CoolDownSkillButton)

void CoolDownSkillButton::Reflect(TypeBuilder<CoolDownSkillButton>& t) {
    t.Field("skillAction", &CoolDownSkillButton::skillAction)
        .Field("coolDown", &CoolDownSkillButton::coolDown)
        .Field("reduceTime", &CoolDownSkillButton::reduceTime)
        .Field("coolDownCounter", &CoolDownSkillButton::coolDownCounter)
        .Field("image", &CoolDownSkillButton::image)
        .Field("btn", &CoolDownSkillButton::btn)
        .Field("canvasGroup", &CoolDownSkillButton::canvasGroup);
    t.Method("OnBtnPress", &CoolDownSkillButton::OnBtnPress);
}

void CoolDownSkillButton::Awake() {
    controls = std::make_unique<GameplayControl>();
    const GameplayControl::PlayerControlActions pc = controls->PlayerControl();
    // Skill B has no key. The kind is read at the press, so a button whose kind is set after
    // creation still hears its own key. The handlers capture this component; its own asset
    // holds them.
    const auto on = [this](InputAction* action, SkillAction kind) {
        if (action)
            action->started.Subscribe([this, kind](const InputCallbackContext&) {
                if (skillAction == kind) OnBtnPress();
            });
    };
    on(pc.PowerSkill(), SkillAction::A);
    on(pc.Hide(), SkillAction::Hide);
}

void CoolDownSkillButton::OnEnable() {
    if (controls) controls->PlayerControl().Enable();
}

void CoolDownSkillButton::Start() {
    CooldownBtn::FillReferences(*this, image, btn, canvasGroup);
    if (skillAction == SkillAction::A)
        reduceTime = GlobalValue::UpgradeItemPower("skillRecharge");
    else if (skillAction == SkillAction::Hide)
        reduceTime = GlobalValue::UpgradeItemPower("hidingRecharge");
    // With a coolDown of 10, a reduceTime of 4 gives 6; a reduceTime of 8 would give 2 and is
    // raised to 3.
    coolDown = std::max(coolDown - reduceTime, kMinCoolDown);
}

void CoolDownSkillButton::OnDisable() {
    if (controls) controls->PlayerControl().Disable();
    const GameManager* gm = GameManager::Instance.Get();
    // allowWork stays as it was; if it is false, the next Update that reaches the cooldown step
    // finds the counter at or below 0 and sets it.
    if (gm && (gm->State == GameManager::GameState::Waiting || gm->State == GameManager::GameState::Dead))
        coolDownCounter = 0;
}

bool CoolDownSkillButton::OwnSkillRunning() const {
    const ms::Player* p = CooldownBtn::ManagedPlayer();
    if (!p) return false;
    if (skillAction == SkillAction::A) return p->isSkillAWorking;
    if (skillAction == SkillAction::Hide) return p->isSkillHidingWorking;
    // Skill B has no running flag here, so its cooldown counts from the press itself.
    return false;
}

void CoolDownSkillButton::OnBtnPress() {
    ControllerInput* router = ControllerInput::Instance.Get();
    if (!router) {
        Log::Warning(LogPrefix() + ": no ControllerInput in the scene; the skill is skipped");
        return;
    }
    // Comes before the cooldown check because the press that began the hiding left allowWork
    // false; placed after it, this branch could not be reached while cooling.
    if (skillAction == SkillAction::Hide) {
        const ms::Player* p = CooldownBtn::ManagedPlayer();
        if (p && p->isSkillHidingWorking) {
            router->SkillActionHideOff();
            return;
        }
    }
    if (!canUse || !allowWork) return;
    bool accepted = false;
    switch (skillAction) {
        case SkillAction::A:
            accepted = router->SkillActionA();
            break;
        case SkillAction::B:
            accepted = router->SkillActionB();
            break;
        case SkillAction::Hide:
            accepted = router->SkillActionHide();
            break;
    }
    if (!accepted) return;
    // canUse still holds the last frame's answer, so allowWork is what stops a second press before
    // the next Update.
    allowWork = false;
    coolDownCounter = coolDown;
}

void CoolDownSkillButton::Update() {
    // The counter already holds the full coolDown, so the wait starts when the skill ends: a 5 s
    // skill with a 10 s cooldown is ready about 15 s after the press.
    if (OwnSkillRunning()) return;
    canUse = CooldownBtn::StepCooldown(coolDownCounter, allowWork, coolDown, image.Get(), canvasGroup.Get());
}

}  // namespace ms
