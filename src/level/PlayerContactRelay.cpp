/*
 * Passes the hero's trigger contacts on to another object: both callbacks ask Redirected for the
 * receiver, then LevelPlayer::Playing for the hero, and do nothing if either is null.
 */
#include "level/PlayerContactRelay.h"

#include "level/LevelPlayer.h"
#include "platform/scene/Reflect.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(PlayerContactRelay)

void PlayerContactRelay::Reflect(TypeBuilder<PlayerContactRelay>& t) {
    t.Field("target", &PlayerContactRelay::target);
}

GameObject* PlayerContactRelay::Redirected() const {
    GameObject* t = target.Get();
    // Ruling out this object keeps one contact from being applied to it twice.
    return t && t != &gameObject() ? t : nullptr;
}

void PlayerContactRelay::OnTriggerEnter2D(Collider2D& other) {
    if (GameObject* to = Redirected())
        if (Player* player = LevelPlayer::Playing(other)) player->ContactEnter(*to);
}

void PlayerContactRelay::OnTriggerStay2D(Collider2D& other) {
    if (GameObject* to = Redirected())
        if (Player* player = LevelPlayer::Playing(other)) player->ContactStay(*to);
}

}  // namespace ms
