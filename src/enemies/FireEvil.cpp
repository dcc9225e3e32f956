/*
 * Flies a spirit along its facing from the first frame, with its destruction timed in Start, and
 * retires it on a hit by returning it to the position saved in Awake and switching it off.
 */
#include "enemies/FireEvil.h"

#include "audio/SoundManager.h"
#include "enemies/Enemy.h"
#include "enemies/SimpleEnemyDeath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(FireEvil)

void FireEvil::Reflect(TypeBuilder<FireEvil>& t) {
    t.Field("speed", &FireEvil::speed)
        .Field("timeLive", &FireEvil::timeLive)
        .Field("showUpSound", &FireEvil::showUpSound)
        .Field("deadSound", &FireEvil::deadSound);
}

void FireEvil::Awake() {
    start_ = transform().position();
}

void FireEvil::OnEnable() {
    if (Enemy::LevelPlaying()) SoundManager::PlaySfx(showUpSound);
}

void FireEvil::Start() {
    scene().Destroy(&gameObject(), timeLive);
}

void FireEvil::Update() {
    // The mirror is read from the whole parent chain, so a flipped parent turns the flight too.
    const float facing = transform().lossyScale().x < 0 ? -1.f : 1.f;
    transform().Translate(transform().right() * (facing * speed * Time::deltaTime()));
}

void FireEvil::TakeDamage(int, Vec2, GameObject*, Vec2) {
    // Once switched off below, further hits give no second sound or loot.
    if (!isActiveAndEnabled()) return;
    transform().SetPosition(start_);
    SoundManager::PlaySfx(deadSound);
    SimpleEnemyDeath::DropLoot(gameObject());
    gameObject().SetActive(false);
}

}  // namespace ms
