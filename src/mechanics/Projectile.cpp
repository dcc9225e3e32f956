/*
 * Turns a launch into stored shot data and each frame's travel into hook calls. Initialize settles
 * speed, heading and homing, and calls OnInitialized last, when everything is in place. Update
 * then passes the hits between lastPosition and the present position to HandleContact, which picks
 * at most one hook per contact. A subclass that overrides OnEnable or Update has to call the base
 * version too, or the sweep starts from an old place or reports nothing.
 */
#include "mechanics/Projectile.h"

#include <cmath>

#include "core/ICanTakeDamage.h"
#include "mechanics/SimpleProjectile.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(Projectile)

void Projectile::Reflect(TypeBuilder<Projectile>& t) {
    t.Field("Speed", &Projectile::Speed)
        .Field("Damage", &Projectile::Damage)
        .Field("LayerCollision", &Projectile::LayerCollision)
        .Field("isPower", &Projectile::isPower)
        .Field("isUseRadar", &Projectile::isUseRadar)
        .Field("isDetect", &Projectile::isDetect)
        .Field("radarRadius", &Projectile::radarRadius)
        .Field("target", &Projectile::target)
        .Field("originalSpeed", &Projectile::originalSpeed)
        .Field("newSpeed", &Projectile::newSpeed)
        .Field("lastPosition", &Projectile::lastPosition);
    t.Method("EnableRadar", &Projectile::EnableRadar);
}

GameObject* Projectile::Owner() const {
    return owner_.Get();
}

void Projectile::Initialize(GameObject* owner, Vec2 direction, Vec2 initialVelocity, bool powerBullet,
                            bool useRadar, int damage, float speed) {
    isPower = powerBullet;
    if (damage >= 0) Damage = damage;
    // With a template Speed of 10, a launch at 15 saves the 10, a second at 20 leaves the saved
    // value alone, and a launch at 0 puts 10 back.
    if (speed > 0) {
        // Only the first override keeps the template's value, so any number of launches
        // with their own speed still leave the template speed to come back to.
        if (!newSpeed) originalSpeed = Speed;
        newSpeed = true;
        Speed = speed;
    } else if (newSpeed) {
        newSpeed = false;
        Speed = originalSpeed;
    }

    transform().SetRotation(std::atan2(direction.y, direction.x) * Mathf::Rad2Deg);

    owner_ = owner;
    // A reused object may still have the delayed call of its previous flight pending, which would
    // switch homing on too early in this one.
    CancelInvoke("EnableRadar");
    isUseRadar = false;
    if (useRadar) Invoke("EnableRadar", kRadarDelay);

    direction_ = direction;
    initialVelocity_ = initialVelocity;
    OnInitialized();
}

void Projectile::OnEnable() {
    lastPosition = transform().position();
}

void Projectile::Start() {
    lastPosition = transform().position();
}

void Projectile::Update() {
    const int count =
        Physics2D::LinecastAll(scene(), lastPosition, transform().position(), LayerCollision, hits_);
    for (int i = 0; i < count; ++i) HandleContact(hits_[static_cast<size_t>(i)]);
}

void Projectile::LateUpdate() {
    lastPosition = transform().position();
}

void Projectile::HandleContact(const RaycastHit2D& hit) {
    GameObject* other = hit.gameObject;
    if (!other) return;
    // Tested before the damage branch, because a SimpleProjectile can take damage and shots of one
    // owner would otherwise hit each other.
    if (auto* shot = other->GetComponent<SimpleProjectile>(); shot && shot->Owner() == Owner()) {
        OnCollideOwner();
        return;
    }
    if (auto* receiver = other->GetComponent<ICanTakeDamage>()) {
        if (other->GetComponent<Projectile>())
            OnCollideOther(hit);
        else
            OnCollideTakeDamage(hit, *receiver);
        return;
    }
    OnCollideOther(hit);
}

}  // namespace ms
