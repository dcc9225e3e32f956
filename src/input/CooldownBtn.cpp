/*
 * Runs the dash button's cooldown and supplies the helpers that the skill buttons share: the
 * per-frame step, the player lookup and the filling of references. A press, from the key or the
 * screen, goes through OnBtnPress, which checks the player and the readiness, fills the counter
 * and asks the router to dash. Update then counts down through StepCooldown, and its answer, kept
 * in canUse, decides about presses until the next frame.
 */
#include "input/CooldownBtn.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "input/ControllerInput.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(CooldownBtn)

void CooldownBtn::Reflect(TypeBuilder<CooldownBtn>& t) {
    t.Field("coolDown", &CooldownBtn::coolDown)
        .Field("reduceTime", &CooldownBtn::reduceTime)
        .Field("coolDownCounter", &CooldownBtn::coolDownCounter)
        .Field("image", &CooldownBtn::image)
        .Field("btn", &CooldownBtn::btn)
        .Field("canvasGroup", &CooldownBtn::canvasGroup);
    t.Method("OnBtnPress", &CooldownBtn::OnBtnPress);
}

// Shared with the skill buttons ----------------------------------------------------------

bool CooldownBtn::StepCooldown(float& counter, bool& allowWork, float coolDown, Image* image,
                               CanvasGroup* group) {
    // The counter moves only during a cooldown, so once ready it rests at or slightly below 0.
    // That overshoot would push the ratio below past 1, hence the clamp. With a coolDown of 4 and
    // 1 s left, the fill is (4 - 1) / 4 = 0.75.
    if (!allowWork) {
        counter -= Time::deltaTime();
        if (counter <= 0) allowWork = true;
    }
    // A cooldown upgraded to nothing (or less) is always full; the ratio would divide by it.
    if (image) image->fillAmount = coolDown > 0 ? std::clamp((coolDown - counter) / coolDown, 0.f, 1.f) : 1.f;
    const bool ready = counter <= 0;
    // Without a group the counter alone decides.
    if (!group) return ready;
    group->interactable = ready;
    // blocksRaycasts counts too, so a group that lets the pointer through also refuses the key
    // press, which no raycast would stop.
    return group->interactable && group->blocksRaycasts;
}

ms::Player* CooldownBtn::ManagedPlayer() {
    const GameManager* gm = GameManager::Instance.Get();
    // The cast gives null both when no player is held and when the held object is not a Player.
    return gm ? dynamic_cast<ms::Player*>(gm->Player.Get()) : nullptr;
}

void CooldownBtn::FillReferences(Component& self, Handle<Image>& image, Handle<Button>& btn,
                                 Handle<CanvasGroup>& canvasGroup) {
    if (!image) image = self.GetComponent<Image>();
    if (!btn) btn = self.GetComponent<Button>();
    if (!canvasGroup) canvasGroup = self.GetComponent<CanvasGroup>();
    if (!canvasGroup)
        Log::Warning(self.LogPrefix() +
                     ": no CanvasGroup set or on the object; taps are not held back while it cools down");
}

// Lifecycle ------------------------------------------------------------------------------

void CooldownBtn::Awake() {
    controls = std::make_unique<GameplayControl>();
    // The handler captures this component: its own asset holds it, so they go together.
    if (InputAction* dash = controls->PlayerControl().Dash())
        dash->started.Subscribe([this](const InputCallbackContext&) { OnBtnPress(); });
}

void CooldownBtn::OnEnable() {
    if (controls) controls->PlayerControl().Enable();
}

void CooldownBtn::Start() {
    FillReferences(*this, image, btn, canvasGroup);
    // Overwrites whatever the level data set. A coolDown of 3 with an upgrade of 4 becomes -1,
    // which StepCooldown treats as full and ready.
    reduceTime = GlobalValue::UpgradeItemPower("doggeRecharge");
    coolDown -= reduceTime;
}

void CooldownBtn::OnDisable() {
    if (controls) controls->PlayerControl().Disable();
    const GameManager* gm = GameManager::Instance.Get();
    // Only the counter is cleared; the first Update after the button returns sets allowWork again.
    if (gm && (gm->State == GameManager::GameState::Waiting || gm->State == GameManager::GameState::Dead))
        coolDownCounter = 0;
}

// Press and frame ------------------------------------------------------------------------

void CooldownBtn::OnBtnPress() {
    const ms::Player* p = ManagedPlayer();
    // These refusals come before the cooldown starts, so they cost nothing.
    if (!p || p->isUsingShield || p->isSkillAWorking || p->isSkillHidingWorking) return;
    if (!canUse || !allowWork) return;
    // The cooldown starts before the dash is requested, and Dogge returns no answer, so a press
    // that gets this far costs the full cooldown.
    allowWork = false;
    coolDownCounter = coolDown;
    if (ControllerInput* router = ControllerInput::Instance.Get())
        router->Dogge();
    else
        Log::Warning(LogPrefix() + ": no ControllerInput in the scene; the dash is skipped");
}

void CooldownBtn::Update() {
    canUse = StepCooldown(coolDownCounter, allowWork, coolDown, image.Get(), canvasGroup.Get());
}

}  // namespace ms
