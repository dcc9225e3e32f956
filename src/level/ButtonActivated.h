#pragma once
// An interaction zone: while the player is within 1.5 units of it, pressing up (the input
// router's up-button event) fires its action, and the first time the player comes close
// the action fires by itself when AutoActiveFirstTime. The prompt (chatIcon) is a scene
// object switched on by ShowPrompt; the hint chatGuideObj shows while the player is in
// the zone and the prompt is visible. Talking characters derive from it and override
// TriggerButtonAction.
//
// It listens to the up button only while active (subscribed when it becomes active,
// unsubscribed when it becomes inactive or is destroyed).
#include "input/ControllerInput.h"
#include "platform/audio/Audio.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class ButtonActivated : public Component {
    MS_COMPONENT(ButtonActivated, Component)
  public:
    static constexpr float kZoneRadius = 1.5f;  // world units
    static constexpr float kHidePromptDelay = 0.3f;

    bool AutoActiveFirstTime = true;
    bool AlwaysShowPrompt = true;
    bool ShowPromptWhenColliding = true;
    Handle<GameObject> chatIcon;
    Handle<GameObject> chatGuideObj;
    bool isPlayerInZone = false;
    AudioClipRef soundBegin;

    virtual bool CanShowPrompt();
    virtual void TriggerButtonAction() {}
    virtual void ShowPrompt();
    virtual Routine HidePrompt();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<ButtonActivated>& t);

  private:
    void FireAction();
    void OnUpButton();

    ControllerInput::UpButtonEvent::Id upButton_ = 0;
};

}  // namespace ms
