/*
 * Pulls its object towards the player each frame, and leaves it where it is while the scene has no
 * player.
 */
#include "level/Star.h"

#include "level/LevelPlayer.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(Star)

void Star::Reflect(TypeBuilder<Star>& t) {
    t.Field("speed", &Star::speed);
}

void Star::Update() {
    const Player* player = LevelPlayer::Find(scene());
    if (!player) return;
    const Vec2 at = transform().position();
    const Vec2 toPlayer = player->transform().position() - at;
    const float step = speed * Time::deltaTime();
    // Within one step it lands exactly on the player, which also keeps a zero distance from being
    // normalized. Speed 2 and a 0.02 s frame give a step of 0.04.
    transform().SetPosition(toPlayer.Length() <= step ? at + toPlayer : at + toPlayer.Normalized() * step);
}

}  // namespace ms
