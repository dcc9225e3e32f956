/*
 * Runs a switch from press to release. StandOnEvent starts PressCo, which turns the switch on
 * through SetState and, for a press by the player, waits for the player to leave the ground before
 * turning it off. Update reads only the state flag, so messages and sounds go out at once while
 * the target slides over several frames.
 */
#include "level/PressureSwitchEvent.h"

#include "audio/SoundManager.h"
#include "level/LevelPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(PressureSwitchEvent)

void PressureSwitchEvent::Reflect(TypeBuilder<PressureSwitchEvent>& t) {
    t.Field("moveTarget", &PressureSwitchEvent::moveTarget)
        .Field("target", &PressureSwitchEvent::target)
        .Field("localActive", &PressureSwitchEvent::localActive)
        .Field("localDisactive", &PressureSwitchEvent::localDisactive)
        .Field("moveSpeedA", &PressureSwitchEvent::moveSpeedA)
        .Field("moveSpeedD", &PressureSwitchEvent::moveSpeedD)
        .Field("movePercent", &PressureSwitchEvent::movePercent)
        .Field("targetObject", &PressureSwitchEvent::targetObject)
        .Field("eventOnMessage", &PressureSwitchEvent::eventOnMessage)
        .Field("eventOffMessage", &PressureSwitchEvent::eventOffMessage)
        .Field("soundOn", &PressureSwitchEvent::soundOn)
        .Field("soundOff", &PressureSwitchEvent::soundOff)
        .Field("state", &PressureSwitchEvent::state);
}

void PressureSwitchEvent::Start() {
    GameObject* t = target.Get();
    if (!t) return;
    const Vec2 first = t->transform().position();
    // Both ends are offsets from the target's first place, so that place is read before
    // SetPosition moves it. With localDisactive (1, 1), a target at (4, 2) is put at (5, 3) here,
    // even when moveTarget is false.
    onPosition_ = first + localActive;
    offPosition_ = first + localDisactive;
    t->transform().SetPosition(offPosition_);
}

void PressureSwitchEvent::Update() {
    if (!moveTarget) return;
    const float dt = Time::deltaTime();
    // A reversal carries on from the current share: switched off at 0.5 with moveSpeedD 3, it is
    // at 0.2 after 0.1 s.
    movePercent = Mathf::Clamp01(movePercent + (state ? moveSpeedA : -moveSpeedD) * dt);
    if (GameObject* t = target.Get())
        t->transform().SetPosition(Vec2::Lerp(offPosition_, onPosition_, movePercent));
}

void PressureSwitchEvent::StandOnEvent(GameObject& instigator) {
    // Standing on a switch that is already on starts no second routine and repeats no message.
    if (state) return;
    StartRoutine(PressCo(&instigator));
}

void PressureSwitchEvent::SetState(bool on) {
    state = on;
    if (Animator* a = GetComponent<Animator>()) a->SetBool("state", on);
    const std::string& message = on ? eventOnMessage : eventOffMessage;
    if (GameObject* receiver = targetObject.Get())
        receiver->SendMessage(message);
    else
        Log::Warning("NEED SET TARGET TO THIS: " + gameObject().name());
    SoundManager::PlaySfx(on ? soundOn : soundOff);
}

Routine PressureSwitchEvent::PressCo(Handle<GameObject> instigator) {
    SetState(true);
    Player* player = LevelPlayer::Find(scene());
    // Ending here leaves state true, which makes StandOnEvent ignore later presses, the player's
    // included.
    if (!player || &player->gameObject() != instigator.Get()) co_return;  // held down for good
    Handle<Player> watched = player;
    co_await WaitWhile{[watched] {
        const Player* p = watched.Get();
        // A handle that no longer yields a player also ends the wait, so the switch still turns
        // off.
        return p && p->isGrounded();
    }};
    SetState(false);
}

}  // namespace ms
