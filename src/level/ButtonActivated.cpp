/*
 * Looks for the player around the object on each update and turns an up press into an action.
 * Update writes isPlayerInZone and OnUpButton reads it, so a press is judged by the latest update.
 * The press and the automatic first activation meet in FireAction, which runs the virtual
 * TriggerButtonAction before the sound. upButton_ links OnEnable to OnDisable: it holds the
 * subscription to give back, with 0 for none.
 */
#include "level/ButtonActivated.h"

#include "audio/SoundManager.h"
#include "core/GameplayNames.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(ButtonActivated)

void ButtonActivated::Reflect(TypeBuilder<ButtonActivated>& t) {
    t.Field("AutoActiveFirstTime", &ButtonActivated::AutoActiveFirstTime)
        .Field("AlwaysShowPrompt", &ButtonActivated::AlwaysShowPrompt)
        .Field("ShowPromptWhenColliding", &ButtonActivated::ShowPromptWhenColliding)
        .Field("chatIcon", &ButtonActivated::chatIcon)
        .Field("chatGuideObj", &ButtonActivated::chatGuideObj)
        .Field("isPlayerInZone", &ButtonActivated::isPlayerInZone)
        .Field("soundBegin", &ButtonActivated::soundBegin);
    t.Method("ShowPrompt", &ButtonActivated::ShowPrompt);
    t.Method("HidePrompt", &ButtonActivated::HidePrompt);
    t.Method("TriggerButtonAction", &ButtonActivated::TriggerButtonAction);
}

bool ButtonActivated::CanShowPrompt() {
    return !chatIcon;
}

void ButtonActivated::ShowPrompt() {
    if (GameObject* icon = chatIcon.Get()) icon->SetActive(true);
}

Routine ButtonActivated::HidePrompt() {
    // The icon handle is read after the wait, not before, so an icon that went away in the
    // meantime is skipped.
    co_await WaitForSeconds{kHidePromptDelay};
    if (GameObject* icon = chatIcon.Get()) icon->SetActive(false);
}

void ButtonActivated::OnEnable() {
    if (AlwaysShowPrompt) ShowPrompt();
    // Guards against a second subscription, which would make one press fire the action twice.
    if (upButton_ == 0) {
        // The callback captures a handle instead of a bare pointer, so an event that outlives the
        // component finds null and does nothing.
        Handle<ButtonActivated> self = this;
        upButton_ = ControllerInput::pressUpButton.Subscribe([self] {
            if (ButtonActivated* b = self.Get()) b->OnUpButton();
        });
    }
}

void ButtonActivated::OnDisable() {
    ControllerInput::pressUpButton.Unsubscribe(upButton_);
    upButton_ = 0;
}

void ButtonActivated::Update() {
    const LayerMask playerLayer = LayerMask::Layer(Layers::NameToLayer(GameplayNames::kPlayerLayer));
    Collider2D* player = Physics2D::OverlapCircle(scene(), transform().position(), kZoneRadius, playerLayer);
    GameObject* guide = chatGuideObj.Get();
    if (!player) {
        isPlayerInZone = false;
        if (guide) guide->SetActive(false);
        return;
    }
    isPlayerInZone = true;
    if (AutoActiveFirstTime) {
        // Cleared before firing, so the automatic action runs once and not on each frame the
        // player stays in the zone.
        AutoActiveFirstTime = false;
        FireAction();
    }
    if (guide) {
        const GameObject* icon = chatIcon.Get();
        // The hint follows the icon's own active flag; with no icon it stays hidden even when the
        // player is near.
        guide->SetActive(icon && icon->activeSelf());
    }
}

void ButtonActivated::OnUpButton() {
    if (isPlayerInZone) FireAction();
}

void ButtonActivated::FireAction() {
    TriggerButtonAction();
    SoundManager::PlaySfx(soundBegin);
    if (CanShowPrompt() && ShowPromptWhenColliding) ShowPrompt();
}

}  // namespace ms
