/*
 * Counts hits, not damage: TakeDamage ignores all its arguments, so a weak and a strong attack
 * each take one from `hits`.
 */
#include "level/HidingGroundZone.h"

#include "audio/SoundManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(HidingGroundZone)

void HidingGroundZone::Reflect(TypeBuilder<HidingGroundZone>& t) {
    t.Field("spriteRenderer", &HidingGroundZone::spriteRenderer)
        .Field("spriteHit", &HidingGroundZone::spriteHit)
        .Field("hitSound", &HidingGroundZone::hitSound)
        .Field("hits", &HidingGroundZone::hits);
}

void HidingGroundZone::TakeDamage(int, Vec2, GameObject*, Vec2) {
    // Attacks after the last hit do nothing, and a cover set up with `hits` at 0 or below cannot
    // be broken.
    if (hits <= 0) return;
    --hits;
    SoundManager::PlaySfx(hitSound);
    if (hits > 0) {
        if (SpriteRenderer* sr = spriteRenderer.Get()) sr->sprite = spriteHit;
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace ms
