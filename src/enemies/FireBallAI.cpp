/*
 * Flips a fireball's art to match its vertical motion by comparing its height with that of the
 * frame before, and removes it when a projectile hits.
 */
#include "enemies/FireBallAI.h"

#include <cmath>

#include "mechanics/Projectile.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(FireBallAI)

void FireBallAI::Reflect(TypeBuilder<FireBallAI>& t) {
    t.Field("isKillByProjectile", &FireBallAI::isKillByProjectile);
}

void FireBallAI::Start() {
    lastY_ = transform().position().y;
}

// After the updates, so the animation's move of this frame is seen.
void FireBallAI::LateUpdate() {
    const float y = transform().position().y;
    const Vec2 s = transform().localScale();
    // fabs keeps the size and sets only the sign: a y scale of 2 becomes -2 in a fall and 2 again
    // in a rise.
    transform().SetLocalScale({s.x, y > lastY_ ? std::fabs(s.y) : -std::fabs(s.y)});
    lastY_ = y;
}

void FireBallAI::TakeDamage(int, Vec2, GameObject* instigator, Vec2) {
    if (!isKillByProjectile || !instigator || !instigator->GetComponent<Projectile>()) return;
    scene().Destroy(&gameObject());
}

}  // namespace ms
