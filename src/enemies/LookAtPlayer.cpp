/*
 * Compares the x positions of this object and the level's player every frame and sets the sprite's
 * flip from the result.
 */
#include "enemies/LookAtPlayer.h"

#include "level/LevelPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(LookAtPlayer)

void LookAtPlayer::Reflect(TypeBuilder<LookAtPlayer>& t) {
    t.Field("isFacingRight", &LookAtPlayer::isFacingRight).Field("sprite", &LookAtPlayer::sprite);
}

void LookAtPlayer::Update() {
    // Retried while the handle is empty, so a renderer added later is still found.
    if (!sprite) sprite = GetComponent<SpriteRenderer>();
    SpriteRenderer* s = sprite.Get();
    const Player* player = LevelPlayer::Find(scene());
    if (!s || !player) return;
    const float px = player->transform().position().x;
    const float x = transform().position().x;
    if (px > x)
        s->flipX = !isFacingRight;
    else if (px < x)
        s->flipX = isFacingRight;
}

}  // namespace ms
