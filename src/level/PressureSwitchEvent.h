#pragma once
// A floor switch. Stood on, it turns on: the animation bool "state" goes true, the
// operation named eventOnMessage is called on every component of targetObject (no
// receiver required) and soundOn plays. Pressed by anything but the player (a crate) it
// stays on for good; pressed by the player it turns off again the first frame the player
// is not grounded, wherever the player is by then (eventOffMessage, soundOff).
//
// With moveTarget it also slides `target` between its off position (first position +
// localDisactive) and its on position (first position + localActive): movePercent rises
// by moveSpeedA per second while on and falls by moveSpeedD per second while off.
#include <string>

#include "core/IStandOnEvent.h"
#include "platform/audio/Audio.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class PressureSwitchEvent : public Component, public IStandOnEvent {
    MS_COMPONENT(PressureSwitchEvent, Component)
  public:
    bool moveTarget = false;
    Handle<GameObject> target;
    Vec2 localActive;
    Vec2 localDisactive{1, 1};
    float moveSpeedA = 1;
    float moveSpeedD = 3;
    float movePercent = 0;
    Handle<GameObject> targetObject;
    std::string eventOnMessage = "On";
    std::string eventOffMessage = "Off";
    AudioClipRef soundOn;
    AudioClipRef soundOff;
    bool state = false;

    void StandOnEvent(GameObject& instigator) override;

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<PressureSwitchEvent>& t);

  private:
    Routine PressCo(Handle<GameObject> instigator);
    void SetState(bool on);

    Vec2 onPosition_;
    Vec2 offPosition_;
};

}  // namespace ms
