/*
 * Turns presses and swing-clip events into sword hits. Attack moves currentCombo forward,
 * Check4Hit collects the colliders around the blade into inReach_ and handles each one as a target
 * to hurt or a shot to send back, and ComboEnd takes the step back to 0. Until ComboEnd runs, the
 * step stays at its last value. Damage does not depend on the step.
 */
#include "player/MeleeAttack.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "camera/CameraPlay.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/ICanTakeDamage.h"
#include "core/SpawnSystemHelper.h"
#include "mechanics/Projectile.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(MeleeAttack)

void MeleeAttack::Reflect(TypeBuilder<MeleeAttack>& t) {
    t.Field("CollisionMask", &MeleeAttack::CollisionMask)
        .Field("multiDamage", &MeleeAttack::multiDamage)
        .Field("damageToGive", &MeleeAttack::damageToGive)
        .Field("extraDamage", &MeleeAttack::extraDamage)
        .Field("pushObject", &MeleeAttack::pushObject)
        .Field("MeleePoint", &MeleeAttack::MeleePoint)
        .Field("areaSize", &MeleeAttack::areaSize)
        .Field("soundCombo1", &MeleeAttack::soundCombo1)
        .Field("soundCombo2", &MeleeAttack::soundCombo2)
        .Field("hitEffect", &MeleeAttack::hitEffect)
        .Field("combo", &MeleeAttack::combo)
        .Field("playEarthQuakeOnHit", &MeleeAttack::playEarthQuakeOnHit)
        .Field("_eqTime", &MeleeAttack::_eqTime)
        .Field("_eqSpeed", &MeleeAttack::_eqSpeed)
        .Field("_eqSize", &MeleeAttack::_eqSize)
        .Field("currentCombo", &MeleeAttack::currentCombo);
    t.Method("Attack", &MeleeAttack::Attack)
        .Method("Check4Hit", &MeleeAttack::Check4Hit)
        .Method("PlaySoundAttack", &MeleeAttack::PlaySoundAttack)
        .Method("ComboEnd", &MeleeAttack::ComboEnd);
}

void MeleeAttack::Start() {
    currentCombo = 0;
    extraDamage = static_cast<int>(std::trunc(GlobalValue::UpgradeItemPower("sword")));
}

// With combo 2, presses give 1, then 2; a third computes 3, which is over the limit, and leaves 2.
void MeleeAttack::Attack() {
    const int next = currentCombo + 1;
    if (next <= combo) currentCombo = std::max(next, 1);
}

void MeleeAttack::Check4Hit() {
    const GameObject* point = MeleePoint.Get();
    // Without a MeleePoint the circle is centred on the hero.
    const Vec2 centre = point ? point->transform().position() : transform().position();
    Physics2D::OverlapCircleAll(scene(), centre, areaSize, CollisionMask, inReach_);
    for (Collider2D* collider : inReach_) {
        GameObject& target = collider->gameObject();
        ICanTakeDamage* receiver = target.GetComponent<ICanTakeDamage>();
        // Skipped before the break below, so scenery in reach does not use up a single-target hit.
        if (!receiver) continue;
        if (Projectile* shot = target.GetComponent<Projectile>()) {
            shot->Speed = -shot->Speed;
            // The enemy layer is added to the shot's mask; the layers it already hit stay in.
            if (GameManager* gm = GameManager::Instance.Get())
                shot->LayerCollision = shot->LayerCollision | gm->enemyLayer;
        } else {
            receiver->TakeDamage(damageToGive + extraDamage, pushObject, &gameObject(), Vec2{});
        }
        if (playEarthQuakeOnHit) CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
        if (hitEffect) {
            // The point of the target's bounds nearest to the blade.
            const Bounds2D b = collider->bounds();
            // A blade at (0, 0) and bounds from (1, -1) to (3, 2) give (1, 0); a blade inside the
            // bounds gives its own position.
            const Vec2 contact{std::clamp(centre.x, b.min.x, b.max.x),
                               std::clamp(centre.y, b.min.y, b.max.y)};
            // Fetched with false and activated after the move, so the effect does not start at an
            // old place.
            if (GameObject* fx = SpawnSystemHelper::GetNextObject(hitEffect, false)) {
                fx->transform().SetPosition(contact);
                fx->SetActive(true);
            }
        }
        // A shot sent back counts as the one hit too.
        if (!multiDamage) break;
    }
}

void MeleeAttack::PlaySoundAttack(int step) {
    const AudioClipRef* clip = step == 1 ? &soundCombo1 : step == 2 ? &soundCombo2 : nullptr;
    if (clip && !clip->empty()) SoundManager::PlaySfx(*clip);
}

void MeleeAttack::ComboEnd() {
    currentCombo = 0;
    // The hero on the level's GameManager is this object in play; a scene without one
    // (a test bench) has only this object to reset.
    GameObject* hero = &gameObject();
    if (GameManager* gm = GameManager::Instance.Get())
        if (Component* p = gm->Player.Get()) hero = &p->gameObject();
    // The animator keeps its own step in combo_, so it is cleared along with currentCombo.
    if (Animator* a = hero->GetComponent<Animator>()) a->SetInteger("combo_", 0);
}

}  // namespace ms
