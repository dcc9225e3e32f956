/*
 * Start fills currentHealth from health, and TakeDamage then takes every hit through one guard and
 * one subtraction to either the hurt branch or the final one. Only the damage number matters here;
 * force, instigator and hit point are ignored.
 */
#include "level/SmartDamageObject.h"

#include "audio/SoundManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(SmartDamageObject)

void SmartDamageObject::Reflect(TypeBuilder<SmartDamageObject>& t) {
    t.Field("canBeHit", &SmartDamageObject::canBeHit)
        .Field("HurtEffect", &SmartDamageObject::HurtEffect)
        .Field("DestroyEffect", &SmartDamageObject::DestroyEffect)
        .Field("health", &SmartDamageObject::health)
        .Field("currentHealth", &SmartDamageObject::currentHealth)
        .Field("hurtSound", &SmartDamageObject::hurtSound)
        .Field("deadSound", &SmartDamageObject::deadSound)
        .Field("isDead", &SmartDamageObject::isDead);
}

void SmartDamageObject::Start() {
    currentHealth = health;
}

void SmartDamageObject::TakeDamage(int damage, Vec2, GameObject*, Vec2) {
    if (!enabled() || isDead || !canBeHit) return;
    currentHealth -= static_cast<float>(damage);
    const Vec2 at = transform().position();
    // With health 50 and hits of 20 the rest is 30, 10, then -10, so the third hit breaks it;
    // exactly 0 breaks it as well.
    if (currentHealth > 0) {
        SoundManager::PlaySfx(hurtSound);
        if (HurtEffect) Instantiate(scene(), HurtEffect, at, transform().rotation());
        return;
    }
    // Set before the removal, so a further hit arriving while the object still exists stops at the
    // guard.
    isDead = true;
    SoundManager::PlaySfx(deadSound);
    if (DestroyEffect) Instantiate(scene(), DestroyEffect, at, transform().rotation());
    scene().Destroy(&gameObject());
}

}  // namespace ms
