/*
 * Runs a grenade from first contact to blast. A collision sets isBlowingUp, Update burns the fuse
 * from then on, and DoExplosion deals the damage, shows the effects and retires the object.
 * DoExplosion can also be called directly, with no contact or fuse, and exploded_ keeps it to one
 * blast until Init resets it.
 */
#include "enemies/Grenade.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/ICanTakeDamage.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(Grenade)

void Grenade::Reflect(TypeBuilder<Grenade>& t) {
    t.Field("delayBlowOnGrounded", &Grenade::delayBlowOnGrounded)
        .Field("soundDestroy", &Grenade::soundDestroy)
        .Field("DestroyFX", &Grenade::DestroyFX)
        .Field("collisionLayer", &Grenade::collisionLayer)
        .Field("makeDamage", &Grenade::makeDamage)
        .Field("radius", &Grenade::radius)
        .Field("isBlowingUp", &Grenade::isBlowingUp);
    t.Method("DoExplosion", &Grenade::DoExplosion);
}

void Grenade::Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately) {
    delayBlowOnGrounded = _delayBlowOnGrounded;
    makeDamage = _damage;
    radius = _radius;
    // A pooled copy starts a new throw with a fresh fuse.
    isBlowingUp = false;
    exploded_ = false;
    fuse_ = 0;
    if (blowImmediately) DoExplosion();
}

void Grenade::OnCollisionEnter2D(const Collision2D&) {
    // Later bounces must not restart the fuse.
    if (isBlowingUp) return;
    isBlowingUp = true;
    fuse_ = 0;
}

void Grenade::Update() {
    if (!isBlowingUp || exploded_) return;
    const float dt = Time::deltaTime();
    // Eases the speed toward 3: from 1 with a 0.02 s frame it gains 2 * 0.04 and becomes 1.08. The
    // cap at 1 keeps a frame longer than half a second from overshooting.
    if (Animator* a = GetComponent<Animator>())
        a->speed += (kFuseAnimSpeed - a->speed) * std::min(2 * dt, 1.f);
    fuse_ += dt;
    if (fuse_ >= delayBlowOnGrounded) DoExplosion();
}

void Grenade::DoExplosion() {
    if (exploded_) return;
    // Set before any damage goes out, so a receiver that sets this grenade off again in response
    // finds it already blown.
    exploded_ = true;
    const Vec2 at = transform().position();
    Physics2D::OverlapCircleAll(scene(), at, radius, collisionLayer, found_);
    // One hit per object, however many of its colliders the blast reaches.
    hurt_.clear();
    // The objects are gathered before the first one is hurt, so no collider pointer is read after
    // a receiver has reacted.
    for (Collider2D* c : found_) {
        GameObject* o = &c->gameObject();
        if (std::find(hurt_.begin(), hurt_.end(), o) != hurt_.end()) continue;
        hurt_.push_back(o);
    }
    for (GameObject* o : hurt_)
        if (auto* receiver = o->GetComponent<ICanTakeDamage>())
            receiver->TakeDamage(makeDamage, Vec2{}, &gameObject(), Vec2{});

    // With no GameManager, or no ground within kGroundProbe below, the effects appear at the
    // grenade itself.
    Vec2 ground = at;
    if (const GameManager* gm = GameManager::Instance.Get())
        if (RaycastHit2D hit = Physics2D::Raycast(scene(), at, Vec2::Down(), kGroundProbe, gm->groundLayer))
            ground = hit.point;
    for (const PrefabRef& fx : DestroyFX) Enemy::SpawnPooled(fx, ground);
    SoundManager::PlaySfx(soundDestroy);
    if (returnsToPool)
        gameObject().SetActive(false);
    else
        scene().Destroy(&gameObject());
}

}  // namespace ms
