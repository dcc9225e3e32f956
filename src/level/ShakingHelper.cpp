/*
 * Shakes a target around a saved pose with an intensity that falls to zero. DoShake saves the pose
 * and loads the intensity, Update applies and lowers it each frame, and Restore puts the pose
 * back. Update runs on intensity_ above zero, not on Shaking, which mainly blocks a second start.
 */
#include "level/ShakingHelper.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "level/LevelRandom.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(ShakingHelper)

void ShakingHelper::Reflect(TypeBuilder<ShakingHelper>& t) {
    t.Field("playOnStart", &ShakingHelper::playOnStart)
        .Field("sound", &ShakingHelper::sound)
        .Field("shakeDecay", &ShakingHelper::shakeDecay)
        .Field("shakeIntensity", &ShakingHelper::shakeIntensity)
        .Field("wide", &ShakingHelper::wide)
        .Field("Target", &ShakingHelper::Target)
        .Field("Shaking", &ShakingHelper::Shaking)
        .Field("isLoop", &ShakingHelper::isLoop);
    t.Method("DoShake", &ShakingHelper::DoShake).Method("StopShake", &ShakingHelper::StopShake);
}

void ShakingHelper::Awake() {
    if (!Target) Target = &gameObject();
    Shaking = false;
    random_.seed(LevelRandom::SeedFor(gameObject()));
}

void ShakingHelper::Start() {
    // Passing false overwrites isLoop, so a shake started here runs once whatever that field held.
    if (playOnStart && !Shaking) DoShake(false);
}

void ShakingHelper::DoShake(bool loop) {
    if (Shaking) return;
    GameObject* target = Target.Get();
    if (!target) return;
    isLoop = loop;
    if (!sound.empty()) SoundManager::PlaySfx(sound);
    // Saved once per shake and used as the centre of each offset, so other movement of the target
    // during a shake is overwritten.
    startPosition_ = target->transform().position();
    startRotation_ = target->transform().rotation();
    Shaking = true;
    decay_ = shakeDecay;
    intensity_ = shakeIntensity;
}

void ShakingHelper::StopShake() {
    // The intensity is left alone, so the shake fades out at its usual decay and Update then
    // restores the pose.
    isLoop = false;
    Shaking = false;
}

void ShakingHelper::Update() {
    GameObject* target = Target.Get();
    if (!target || intensity_ <= 0) return;
    // A point of the unit disc, drawn by rejection so every point is as likely.
    Vec2 p;
    do {
        p = {LevelRandom::Range(random_, -1, 1), LevelRandom::Range(random_, -1, 1)};
    } while (p.x * p.x + p.y * p.y > 1);
    target->transform().SetPosition(startPosition_ + p * intensity_);
    // A rotation's half-angle sine of r is a turn of about 2r radians.
    const float r = LevelRandom::Range(random_, -intensity_, intensity_) * wide;
    // For example, r = 0.1 turns the target by 0.2 radians, about 11.5 degrees.
    target->transform().SetRotation(startRotation_ + 2 * r * Mathf::Rad2Deg);
    // The decay is per frame, not per second: intensity 0.5 with decay 0.125 lasts four frames.
    intensity_ -= decay_;
    if (intensity_ > 0) return;
    // A loop refills the intensity but keeps the saved pose, so repeated cycles do not drift.
    if (Shaking && isLoop) {
        decay_ = shakeDecay;
        intensity_ = shakeIntensity;
        return;
    }
    Shaking = false;
    Restore();
}

void ShakingHelper::OnDisable() {
    isLoop = false;
    Shaking = false;
    // A shake cut short is put back here. With no intensity left there is nothing to undo, and the
    // saved pose may be unset or out of date.
    if (intensity_ > 0) Restore();
}

void ShakingHelper::Restore() {
    intensity_ = 0;
    if (GameObject* target = Target.Get()) {
        target->transform().SetPosition(startPosition_);
        target->transform().SetRotation(startRotation_);
    }
}

}  // namespace ms
