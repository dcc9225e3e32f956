/*
 * Start readies the landing effect in the pool, and the first collision then uses it together with
 * the quake, the sound and the push. isWorked and the removal of the component together make this
 * a single event.
 */
#include "level/SmartFallingStone.h"

#include "audio/SoundManager.h"
#include "camera/CameraPlay.h"
#include "core/SpawnSystemHelper.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(SmartFallingStone)

void SmartFallingStone::Reflect(TypeBuilder<SmartFallingStone>& t) {
    t.Field("torgeForce", &SmartFallingStone::torgeForce)
        .Field("addForcePosition", &SmartFallingStone::addForcePosition)
        .Field("isWorked", &SmartFallingStone::isWorked)
        .Field("hitGroundFX", &SmartFallingStone::hitGroundFX)
        .Field("soundHitGround", &SmartFallingStone::soundHitGround)
        .Field("playEarthQuakeOnHit", &SmartFallingStone::playEarthQuakeOnHit)
        .Field("_eqTime", &SmartFallingStone::_eqTime)
        .Field("_eqSpeed", &SmartFallingStone::_eqSpeed)
        .Field("_eqSize", &SmartFallingStone::_eqSize);
}

void SmartFallingStone::Start() {
    if (hitGroundFX) SpawnSystemHelper::PreloadObject(hitGroundFX, 1);
}

void SmartFallingStone::OnCollisionEnter2D(const Collision2D&) {
    // Several contacts can be reported before the component is gone; the flag lets just the first
    // through.
    if (isWorked) return;
    isWorked = true;
    const Vec2 at = transform().position();
    if (hitGroundFX)
        if (GameObject* fx = SpawnSystemHelper::GetNextObject(hitGroundFX, false)) {
            // Placed before it is switched on, so the effect does not begin at its previous spot.
            fx->transform().SetPosition(at);
            fx->SetActive(true);
        }
    if (playEarthQuakeOnHit) CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
    SoundManager::PlaySfx(soundHitGround);
    // The push acts off-centre, which turns the stone: with the defaults, 100 to the right applied
    // 0.5 above the position gives a clockwise turn.
    if (Rigidbody2D* body = GetComponent<Rigidbody2D>())
        body->AddForceAtPosition({torgeForce, 0}, at + addForcePosition);
    scene().Destroy(this);
}

}  // namespace ms
