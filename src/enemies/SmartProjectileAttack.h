#pragma once
// A cannon that lobs a physics arrow through a target. It searches the one launch parameter
// it may change (the speed for FixedAngle, the angle for FixedForce) for the ballistic arc
// passing closest to the target, turns its barrel to the angle and fires. Shoot is refused
// while a shot is being aimed or the cannon reloads.
//
// The arc is predicted in samples of stepCheck physics steps; a candidate's sampling ends once
// the arc is falling and below the target. The search keeps changing the parameter while the
// closest approach shrinks and fires the best candidate it saw. A FixedAngle cannon's angle
// is the elevation on the target's side (mirrored for a target on the left).
//
// Timings: one frame to aim, one frame after the barrel turns, then the shot; reloading takes
// 0.1 s, then until shootRate after the shot, then "idle" and 0.2 s more.
#include <cstdint>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Animator;

class SmartProjectileAttack : public Component {
    MS_COMPONENT(SmartProjectileAttack, Component)
  public:
    enum class ShootingType : int32_t { FixedAngle = 0, FixedForce = 1 };
    enum class ShootingTarget : int32_t { FixedTarget = 0, DetectedTarget = 1 };

    static constexpr float kNoDistance = 2147483647.f;  // the search's first "best so far"
    static constexpr int kMaxSamples = 20000;           // per candidate arc: a guard for gravity 0 or up
    static constexpr int kMaxCandidates = 2000;         // per search
    static constexpr float kReloadPause = 0.1f;
    static constexpr float kIdlePause = 0.2f;

    // The result of a search: launch angle (degrees), speed, and the closest approach.
    struct Aim {
        float angle = 0;
        float speed = 0;
        float distance = kNoDistance;
        int candidates = 0;
    };

    ShootingType shootingType = ShootingType::FixedAngle;
    ShootingTarget shootingTarget = ShootingTarget::FixedTarget;
    PrefabRef arrow;
    PrefabRef startFX;
    float shootRate = 1;
    float gravityScale = 1;
    Handle<GameObject> fixedTarget;
    float stepCheck = 0.1f;
    bool onlyShootTargetInFront = true;
    Handle<GameObject> headPos;
    Handle<GameObject> cannonBody;
    float fixedAngle = 45;
    float stepForceCheck = 0.5f;
    float force = 20;
    float stepAngleCheck = 1;
    float soundShootVolume = 0.5f;
    std::vector<AudioClipRef> soundShoot;
    float x1 = 0;
    float y1 = 0;
    bool isTargetRight = false;
    float lastShoot = 0;
    bool isAvailable = true;
    Handle<Animator> anim;  // the one on this object when left empty
    bool forceManualShoot = false;
    Vec2 forceManualShootPoint;
    Handle<GameObject> firePoint;  // this object when left empty

    // False while not available; otherwise starts a shot and answers true. With
    // DetectedTarget the handed object is aimed at; without one (or with FixedTarget) the
    // fixed target.
    bool Shoot(GameObject* target);

    // The arc search from `from` through `target` under gravity `g` (units/s^2, negative
    // down), sampled every `sampleTime` seconds. Uses this cannon's type, steps and angle.
    Aim Search(Vec2 from, Vec2 target, float g, float sampleTime) const;
    // The closest distance from the arc of (angle, speed) to `target`; x1, y1 of the last sample.
    static float ClosestApproach(Vec2 from, Vec2 target, float angle, float speed, float g, float sampleTime,
                                 Vec2* lastSample = nullptr);

    void Awake() override;
    static void Reflect(TypeBuilder<SmartProjectileAttack>& t);

  private:
    Routine AimAndFire();
    Routine Reload();
    Vec2 FirePosition();
    void Trigger(const char* name);
};

}  // namespace ms

MS_ENUM_NAMES(ms::SmartProjectileAttack::ShootingType, "FixedAngle", "FixedForce")
MS_ENUM_NAMES(ms::SmartProjectileAttack::ShootingTarget, "FixedTarget", "DetectedTarget")
