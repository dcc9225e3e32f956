/*
 * Steers a reusable shot through one flight and ends it. Each Update counts down the life time,
 * moves the object by Fly or along the radar path, and only then calls Projectile::Update, so that
 * the sweep covers the new step and reports to the OnCollide hooks. Contacts and the timer finish
 * the flight through End, whose isDestroy flag makes the hooks ignore later contacts of the same
 * sweep. A lost homing target is the exception: Fly switches the object off itself.
 */
#include "mechanics/SimpleProjectile.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "camera/CameraPlay.h"
#include "core/GameManager.h"
#include "core/GameplayNames.h"
#include "core/IPlayer.h"
#include "core/SpawnSystemHelper.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(SimpleProjectile)

namespace {

void PlayClip(const AudioClipRef& clip, float volume) {
    if (!clip.empty()) SoundManager::PlaySfx(clip, volume);
}

bool IsPlayerObject(const GameObject* object) {
    return object && object->GetComponent<IPlayer>();
}

void SpawnFromPool(const PrefabRef& effect, Vec2 position) {
    if (!effect) return;
    if (GameObject* fx = SpawnSystemHelper::GetNextObject(effect, false)) {
        // Placed before it is activated, so whatever runs on activation already sees the new
        // position.
        fx->transform().SetPosition(position);
        fx->SetActive(true);
    }
}

}  // namespace

void SimpleProjectile::Reflect(TypeBuilder<SimpleProjectile>& t) {
    t.Field("killMultipleTarget", &SimpleProjectile::killMultipleTarget)
        .Field("DestroyEffect", &SimpleProjectile::DestroyEffect)
        .Field("pointToGivePlayer", &SimpleProjectile::pointToGivePlayer)
        .Field("timeToLive", &SimpleProjectile::timeToLive)
        .Field("timeLiveCounter", &SimpleProjectile::timeLiveCounter)
        .Field("newBulletEffect", &SimpleProjectile::newBulletEffect)
        .Field("soundHitEnemy", &SimpleProjectile::soundHitEnemy)
        .Field("soundHitEnemyVolume", &SimpleProjectile::soundHitEnemyVolume)
        .Field("soundHitNothing", &SimpleProjectile::soundHitNothing)
        .Field("soundHitNothingVolume", &SimpleProjectile::soundHitNothingVolume)
        .Field("isDestroy", &SimpleProjectile::isDestroy);
}

void SimpleProjectile::OnEnable() {
    // The base call sets the start of the sweep; without it the first segment would begin where
    // the previous flight ended.
    Projectile::OnEnable();
    isDetect = false;
    isDestroy = false;
    timeLiveCounter = timeToLive;
}

void SimpleProjectile::Update() {
    const float dt = Time::deltaTime();
    timeLiveCounter -= dt;
    if (timeLiveCounter <= 0) {
        End();
        return;
    }
    // isUseRadar is still off for the first 0.3 seconds of a homing launch, so such a shot starts
    // out in Fly like a plain one.
    if (isDetect || !isUseRadar) {
        Fly(dt);
    } else {
        RadarSearch();
        // Speed scales the launch velocity's x together with the direction: direction {1, 0}, an
        // initial x of 0.5 and Speed 10 give 15 units per second.
        const Vec2 step{InitialVelocity().x + Direction().x, Direction().y};
        transform().Translate(step * (Speed * dt));
    }
    // Fly may have switched the object off, and a sweep now would still deal damage for a shot
    // that is gone.
    if (!gameObject().activeInHierarchy()) return;
    Projectile::Update();
}

void SimpleProjectile::Fly(float dt) {
    GameObject* goal = target.Get();
    // A target that was only switched off still exists, so the handle alone would not show that it
    // is gone.
    if (goal && !goal->activeInHierarchy()) goal = nullptr;
    if (!goal) {
        target.Reset();
        if (isDetect) {
            // The homing target is gone: the bullet fizzles where it is.
            SpawnFromPool(DestroyEffect, transform().position());
            // This way out bypasses End, so even a power bullet sets off no blast here.
            gameObject().SetActive(false);
            return;
        }
        transform().Translate(transform().right() * (Speed * dt));
        return;
    }
    const Vec2 from = transform().position();
    const Vec2 to = goal->transform().position();
    const Vec2 offset = to - from;
    const float step = Speed * dt;
    const float distance = offset.Length();
    // The step is cut short at the target: at Speed 10 and a 0.02 second frame the step is 0.2, so
    // a target 0.15 away is reached exactly and not overshot.
    const Vec2 next = distance <= step ? to : from + offset * (step / distance);
    transform().SetPosition(next);
    if (distance > 0) transform().SetRotation(std::atan2(offset.y, offset.x) * Mathf::Rad2Deg);
    // isDetect stays set when the target is dropped, so a homing shot that no contact ends first
    // fizzles on its next Fly.
    if (Vec2::Distance(next, to) < kTargetReach) target.Reset();
}

void SimpleProjectile::RadarSearch() {
    // The circle lies one radius ahead and just touches the shot: with radarRadius 3 it reaches
    // from the shot to 6 units along its Direction.
    const Vec2 centre = transform().position() + Direction().Normalized() * radarRadius;
    const int platformLayer = Layers::NameToLayer(GameplayNames::kPlatformLayer);
    Physics2D::OverlapCircleAll(scene(), centre, radarRadius, LayerCollision, found_);
    // The first acceptable collider in the order of the query is taken; distances are not
    // compared.
    for (Collider2D* c : found_) {
        GameObject& candidate = c->gameObject();
        // LayerCollision also serves the contact sweep, so it may contain platforms, which are no
        // targets for homing.
        if (candidate.layer() == platformLayer) continue;
        if (auto* shot = candidate.GetComponent<SimpleProjectile>(); shot && shot->Owner() == Owner())
            continue;
        target = &candidate;
        isDetect = true;
        return;
    }
}

void SimpleProjectile::OnCollideTakeDamage(const RaycastHit2D& other, ICanTakeDamage& takeDamage) {
    // The sweep still delivers the contacts behind the one that ended the shot, and they must not
    // be hurt.
    if (isDestroy) return;
    takeDamage.TakeDamage(Damage, Vec2{}, Owner(), other.point);
    if (IsPlayerObject(Owner())) CameraPlay::EarthQuakeShake(kHitShakeTime, kHitShakeSpeed, kHitShakeSize);
    PlayClip(soundHitEnemy, soundHitEnemyVolume);
    if (!killMultipleTarget) End();
}

void SimpleProjectile::OnCollideOther(const RaycastHit2D& other) {
    // Contacts after the end in the same sweep are the rest of the frame's line.
    if (isDestroy) return;
    // Another shooter's shot that can be hit is shot down by this one (the dart is the
    // instigator, so a shot worth points pays the dart's owner); both end.
    if (other.gameObject && other.gameObject->GetComponent<Projectile>())
        if (auto* shot = other.gameObject->GetComponent<ICanTakeDamage>())
            shot->TakeDamage(Damage, Vec2{}, &gameObject(), other.point);
    PlayClip(soundHitNothing, soundHitNothingVolume);
    End();
}

// The damage amount is ignored, as one hit is enough. Points are paid only if the instigator is
// itself a projectile whose owner is the player.
void SimpleProjectile::TakeDamage(int, Vec2, GameObject* instigator, Vec2) {
    if (pointToGivePlayer != 0 && instigator) {
        const Projectile* shot = instigator->GetComponent<Projectile>();
        if (shot && IsPlayerObject(shot->Owner()))
            if (GameManager* gm = GameManager::Instance.Get()) gm->AddPoint(pointToGivePlayer);
    }
    PlayClip(soundHitNothing, soundHitNothingVolume);
    End();
}

void SimpleProjectile::End() {
    if (isDestroy) return;
    // Set before the effects, so if the blast hits this shot and TakeDamage calls End again, it
    // returns at once and no second blast follows.
    isDestroy = true;
    const Vec2 at = transform().position();
    SpawnFromPool(DestroyEffect, at);
    if (isPower && newBulletEffect) {
        if (GameObject* blast = Instantiate(scene(), newBulletEffect, at)) blast->SendMessage("DoExplosion");
    }
    gameObject().SetActive(false);
}

}  // namespace ms
