/*
 * Brings every trigger of a mine to one place, Explode: activation, the repeating proximity check,
 * Init and a hit from something else. Explode lets only the first of them through, stops the
 * timers, plays the effects, hurts what is in range and destroys the object. The blinking light
 * runs beside this on its own timer, with isImageOn holding its state.
 */
#include "enemies/Miner.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "camera/CameraPlay.h"
#include "core/ICanFreeze.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(Miner)

void Miner::Reflect(TypeBuilder<Miner>& t) {
    t.Field("blowUpOnStart", &Miner::blowUpOnStart)
        .Field("sprite", &Miner::sprite)
        .Field("blinking", &Miner::blinking)
        .Field("imageOn", &Miner::imageOn)
        .Field("imageOff", &Miner::imageOff)
        .Field("delayOn", &Miner::delayOn)
        .Field("delayOff", &Miner::delayOff)
        .Field("ExplosionFX", &Miner::ExplosionFX)
        .Field("soundDestroy", &Miner::soundDestroy)
        .Field("autoCheckPlayer", &Miner::autoCheckPlayer)
        .Field("checkRadius", &Miner::checkRadius)
        .Field("canMakeDamage", &Miner::canMakeDamage)
        .Field("canFreezeEnemy", &Miner::canFreezeEnemy)
        .Field("damageFromCenter", &Miner::damageFromCenter)
        .Field("radius", &Miner::radius)
        .Field("targetLayer", &Miner::targetLayer)
        .Field("isImageOn", &Miner::isImageOn)
        .Field("playEarthQuake", &Miner::playEarthQuake)
        .Field("_eqTime", &Miner::_eqTime)
        .Field("_eqSpeed", &Miner::_eqSpeed)
        .Field("_eqSize", &Miner::_eqSize);
    t.Method("CheckPlayer", &Miner::CheckPlayer).Method("SwitchLight", &Miner::SwitchLight);
}

void Miner::OnEnable() {
    if (blowUpOnStart) {
        Explode();
        return;
    }
    if (autoCheckPlayer) InvokeRepeating("CheckPlayer", kCheckRate, kCheckRate);
}

void Miner::Start() {
    // OnEnable may already have set the mine off, and Explode has then cancelled the timers, so no
    // new one is started here.
    if (blinking && !exploded_) Invoke("SwitchLight", isImageOn ? delayOff : delayOn);
}

void Miner::SwitchLight() {
    isImageOn = !isImageOn;
    if (SpriteRenderer* s = sprite.Get()) s->sprite = isImageOn ? imageOn : imageOff;
    // Each call books the next one, so the blinking lasts until Explode cancels it. With the
    // default delays the light is dark for 0.8 s and lit for 0.2 s, a cycle of 1 s.
    Invoke("SwitchLight", isImageOn ? delayOff : delayOn);
}

void Miner::CheckPlayer() {
    if (Physics2D::OverlapCircle(scene(), transform().position(), checkRadius, targetLayer)) Explode();
}

// Damage and radius are stored first because an immediate Explode reads them at once.
void Miner::Init(bool blowUpImmediately, int damageMax, float damageRadius) {
    damageFromCenter = damageMax;
    radius = damageRadius;
    blowUpOnStart = blowUpImmediately;
    if (blowUpImmediately) Explode();
}

// The amount and the force are ignored: any hit from another object sets the mine off.
void Miner::TakeDamage(int, Vec2, GameObject* instigator, Vec2) {
    if (instigator == &gameObject()) return;
    Explode();
}

void Miner::Explode() {
    if (exploded_) return;
    // Set before anything is hurt, since the blast can come back within the loop below: mine A
    // hurts mine B, B explodes and hurts A with B as instigator, and only this flag stops A from
    // exploding again.
    exploded_ = true;
    CancelInvoke();
    const Vec2 at = transform().position();
    for (const PrefabRef& fx : ExplosionFX) Enemy::SpawnPooled(fx, at);
    if (playEarthQuake) CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
    if (canMakeDamage) {
        Physics2D::OverlapCircleAll(scene(), at, radius, targetLayer, found_);
        // The list is copied: a chained mine's blast reuses nothing of this one's.
        std::vector<GameObject*> hit;
        // The query can return several colliders of one object; without the search, an enemy with
        // two colliders would take 200 damage instead of 100.
        for (Collider2D* c : found_) {
            GameObject* o = &c->gameObject();
            if (o != &gameObject() && std::find(hit.begin(), hit.end(), o) == hit.end()) hit.push_back(o);
        }
        const Handle<GameObject> self = &gameObject();
        for (GameObject* o : hit) {
            // The hit point is the victim's own position, and the damage does not fall off with
            // distance: at the edge of the radius it is still the full damageFromCenter.
            const Vec2 point = o->transform().position();
            if (canFreezeEnemy)
                if (auto* f = o->GetComponent<ICanFreeze>()) f->Freeze(self.Get());
            if (auto* d = o->GetComponent<ICanTakeDamage>())
                d->TakeDamage(damageFromCenter, Vec2{}, self.Get(), point);
        }
    }
    SoundManager::PlaySfx(soundDestroy);
    scene().Destroy(&gameObject());
}

}  // namespace ms
