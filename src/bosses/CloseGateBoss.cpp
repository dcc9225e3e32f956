/*
 * Waits for active to be set, by the hero's contact or a direct call, then moves TheGate a step
 * per frame toward a height measured from this object. The goal is worked out anew each frame, so
 * it follows this object if that moves.
 */
#include "bosses/CloseGateBoss.h"

#include "audio/SoundManager.h"
#include "platform/scene/GameObject.h"

namespace ms {

MS_REGISTER_COMPONENT(CloseGateBoss)

void CloseGateBoss::Reflect(TypeBuilder<CloseGateBoss>& t) {
    t.Field("sound", &CloseGateBoss::sound)
        .Field("moveType", &CloseGateBoss::moveType)
        .Field("active", &CloseGateBoss::active)
        .Field("TheGate", &CloseGateBoss::TheGate)
        .Field("topLocalPos", &CloseGateBoss::topLocalPos)
        .Field("bottomLocalPos", &CloseGateBoss::bottomLocalPos)
        .Field("openManual", &CloseGateBoss::openManual);
    t.Method("SetManual", &CloseGateBoss::SetManual).Method("ActiveTheGate", &CloseGateBoss::ActiveTheGate);
}

void CloseGateBoss::ActiveTheGate() {
    // The latch also limits the sound to one play, however often the hero touches the trigger.
    if (active) return;
    active = true;
    if (!sound.empty()) SoundManager::PlaySfx(sound);
}

void CloseGateBoss::OnPlayerContactEnter() {
    if (!openManual) ActiveTheGate();
}

void CloseGateBoss::Update() {
    GameObject* gate = TheGate.Get();
    if (!active || !gate) return;
    const Vec2 own = transform().position();
    // The x is this object's own, so a gate standing to one side is drawn into line. With own.y 5
    // and bottomLocalPos -3 the goal is y = 2.
    const Vec2 goal{own.x, own.y + (moveType == MoveType::Up2Down ? bottomLocalPos : topLocalPos)};
    const Vec2 at = gate->transform().position();
    const Vec2 offset = goal - at;
    const float distance = offset.Length();
    // Snapping within the last step avoids overshoot and a division by zero at the goal.
    gate->transform().SetPosition(distance < kStep ? goal : at + offset * (kStep / distance));
}

}  // namespace ms
