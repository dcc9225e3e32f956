/*
 * Turns a throw request into a fan of pooled darts in two stages. Fire decides and pays at once:
 * it tests stock and cooldown, charges both and starts DelayAttack. Release runs after the delay
 * and reads facing, position, dart count and damage at that moment, so a hero that turns in
 * between throws the new way. Both kinds of throw share nextFire, so either one holds back the
 * other.
 */
#include "player/RangeAttack.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/SpawnSystemHelper.h"
#include "mechanics/Projectile.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(RangeAttack)

void RangeAttack::Reflect(TypeBuilder<RangeAttack>& t) {
    // The two ranges follow the dart counts; a count of 0 gives a throw that costs stock and plays
    // its sound but releases no dart.
    t.Field("FirePoint", &RangeAttack::FirePoint)
        .Field("standToFire", &RangeAttack::standToFire)
        .Field("standTime", &RangeAttack::standTime)
        .Field("fireDelay", &RangeAttack::fireDelay)
        .Field("fireRate", &RangeAttack::fireRate)
        .Field("inverseDirection", &RangeAttack::inverseDirection)
        .Field("bulletSpeed", &RangeAttack::bulletSpeed)
        .Field("extraDamage", &RangeAttack::extraDamage)
        .Field("normalSpeadBullet", &RangeAttack::normalSpeadBullet)
        .Range(0, 64)
        .Field("Projectile", &RangeAttack::Projectile)
        .Field("normalDamage", &RangeAttack::normalDamage)
        .Field("useTrack", &RangeAttack::useTrack)
        .Field("speadBullet", &RangeAttack::speadBullet)
        .Range(0, 64)
        .Field("ProjectilePower", &RangeAttack::ProjectilePower)
        .Field("powerDamage", &RangeAttack::powerDamage)
        .Field("nextFire", &RangeAttack::nextFire)
        .Field("soundAttack", &RangeAttack::soundAttack);
    t.Method("Fire", &RangeAttack::Fire);
}

void RangeAttack::Start() {
    // Replaces whatever value the reflected field held before; an upgrade power of 7.9 adds 7.
    extraDamage = static_cast<int>(std::trunc(GlobalValue::UpgradeItemPower("dart")));
}

float RangeAttack::FanOffset(int index) {
    float y = 0;
    float s = -1;
    // Each step is longer than the last and turns back across the middle. Index 3 sums 0 + 0.1 -
    // 0.2 + 0.3 = 0.2; the step for i = 0 adds nothing but flips the sign, so dart 1 goes up.
    for (int i = 0; i <= index; ++i) {
        y += static_cast<float>(i) * kFanStep * s;
        s = -s;
    }
    return y;
}

bool RangeAttack::Fire(bool power) {
    const float now = Time::time();
    if (power) {
        // The comparison includes equality: with a fireRate of 0.5 a throw at 2.0 sets nextFire to
        // 2.5, and a call at exactly 2.5 is still refused. Even a fireRate of 0 allows one throw
        // per time value.
        if (GlobalValue::powerBullet() <= 0 || now <= nextFire) return false;
        nextFire = now + fireRate;
        GlobalValue::SetPowerBullet(GlobalValue::powerBullet() - 1);
    } else {
        const DefaultValue* defaults = DefaultValue::Instance.Get();
        // Without a DefaultValue instance the stock is limited, and without a GameManager the HUD
        // counts as shown.
        const bool unlimited = defaults && defaults->defaultBulletMax;
        const GameManager* gm = GameManager::Instance.Get();
        const bool hudHidden = gm && gm->hideGUI;
        if (!unlimited && GlobalValue::Bullets() <= 0 && !hudHidden) return false;
        if (now <= nextFire) return false;
        nextFire = now + fireRate;
        // A level without HUD throws without stock; the saved stock never goes below 0.
        if (!unlimited) GlobalValue::SetBullets(std::max(0, GlobalValue::Bullets() - 1));
    }
    // Stock and cooldown are already charged here, and nothing gives them back if the routine is
    // stopped before the darts leave.
    StartRoutine(DelayAttack(fireDelay, power));
    return true;
}

Routine RangeAttack::DelayAttack(float time, bool powerBullet) {
    co_await WaitForSeconds{time};
    Release(powerBullet);
}

void RangeAttack::Release(bool powerBullet) {
    const Player* hero = GetComponent<Player>();
    const bool sliding = hero && hero->wallSliding;

    float x = transform().localScale().x > 0 ? 1.f : -1.f;
    // A sliding hero faces the wall, so the darts go the other way. With inverseDirection also set
    // the sign still flips only once.
    if (inverseDirection || sliding) x = -x;

    const GameObject* point = FirePoint.Get();
    Vec2 start = point ? point->transform().position() : transform().position();
    // On a wall the fire point is inside it.
    if (sliding) start.x = transform().position().x;

    const PrefabRef& dart = powerBullet ? ProjectilePower : Projectile;
    const int count = powerBullet ? speadBullet : normalSpeadBullet;
    // Each dart carries the full sum: an upgrade of 5 on a normalDamage of 30 gives 35 per dart,
    // not per fan.
    const int damage = extraDamage + (powerBullet ? powerDamage : normalDamage);
    for (int i = 0; i < count; ++i) {
        GameObject* copy = SpawnSystemHelper::GetNextObject(dart, false);
        if (!copy) break;
        // The ms:: prefix is needed because the field Projectile hides the class of that name
        // inside RangeAttack.
        ms::Projectile* shot = copy->GetComponent<ms::Projectile>();
        if (!shot) {
            Log::Error("RangeAttack '" + gameObject().name() + "': the dart template " + dart.describe() +
                       " has no Projectile");
            break;
        }
        // A copy still in flight is taken over: relaunching it from inactive gives it a
        // fresh life and a sweep that starts at the fire point.
        copy->SetActive(false);
        copy->transform().SetPosition(start);
        // useTrack matters to power throws alone. Position and launch data are set while the copy
        // is inactive, so it wakes with all of them in place.
        shot->Initialize(&gameObject(), {x, FanOffset(i)}, {0, 0}, powerBullet, powerBullet && useTrack,
                         damage, bulletSpeed);
        copy->SetActive(true);
    }
    // Outside the loop, so a fan sounds once, even when the pool ran out part way.
    if (!soundAttack.empty()) SoundManager::PlaySfx(soundAttack);
}

}  // namespace ms
