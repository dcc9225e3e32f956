/*
 * Moves a stone each frame, either toward the player's present position or along a fixed
 * direction. That direction comes from Init, or from Start when it is still zero; Start also draws
 * the speed that Update scales by the frame time. A hit spawns the effect, plays the sound and
 * deactivates the object.
 */
#include "bosses/ChasingStone.h"

#include <random>

#include "audio/SoundManager.h"
#include "core/IPlayer.h"
#include "level/LevelRandom.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(ChasingStone)

void ChasingStone::Reflect(TypeBuilder<ChasingStone>& t) {
    t.Field("player", &ChasingStone::player)
        .Field("speedMin", &ChasingStone::speedMin)
        .Field("speedMax", &ChasingStone::speedMax)
        .Field("speed", &ChasingStone::speed)
        .Field("direction", &ChasingStone::direction)
        .Field("ExplosionFx", &ChasingStone::ExplosionFx)
        .Field("destroySound", &ChasingStone::destroySound)
        .Field("isUseRadar", &ChasingStone::isUseRadar)
        .Field("isChasingPlayer", &ChasingStone::isChasingPlayer);
}

// Keeps the player once found; Update reads only this stored handle and does not search every
// frame.
GameObject* ChasingStone::FindPlayer() {
    if (!player)
        if (Component* p = PlayerComponent(FindScenePlayer(scene()))) player = &p->gameObject();
    return player.Get();
}

void ChasingStone::Init(float YOffset, float XOffset, bool _isUseRadar) {
    isUseRadar = _isUseRadar;
    if (GameObject* p = FindPlayer())
        direction =
            (p->transform().position() + Vec2{XOffset, YOffset} - transform().position()).Normalized();
}

void ChasingStone::Start() {
    GameObject* p = FindPlayer();
    // A zero direction counts as not aimed yet, so an aim given by Init or stored in the object is
    // kept.
    if (p && direction == Vec2{})
        direction = (p->transform().position() - transform().position()).Normalized();
    // The generator is seeded from the object and used for one draw, which replaces any stored
    // speed.
    std::mt19937 random(LevelRandom::SeedFor(gameObject()));
    speed = LevelRandom::Range(random, speedMin, speedMax);
}

void ChasingStone::Update() {
    const float step = speed * Time::deltaTime();
    GameObject* p = player.Get();
    if (isUseRadar && isChasingPlayer && p) {
        const Vec2 to = p->transform().position();
        const Vec2 offset = to - transform().position();
        const float distance = offset.Length();
        // Landing on the target within one step prevents overshooting and keeps a zero distance
        // out of the division. With a step of 0.06 and a distance of 0.3, the stone covers a fifth
        // of the offset.
        transform().SetPosition(distance <= step ? to : transform().position() + offset * (step / distance));
        // Update does not set the flag again, so homing ends here; from the next frame the stone
        // follows direction, not its last homing heading.
        if (Vec2::Distance(transform().position(), to) < kCaught) isChasingPlayer = false;
        return;
    }
    transform().Translate(direction * step);
}

void ChasingStone::TakeDamage(int, Vec2, GameObject*, Vec2) {
    if (ExplosionFx) Instantiate(scene(), ExplosionFx, transform().position());
    if (!destroySound.empty()) SoundManager::PlaySfx(destroySound, 0.7f);
    gameObject().SetActive(false);
}

}  // namespace ms
