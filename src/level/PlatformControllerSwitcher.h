#pragma once
// A lever that starts and stops a moving platform. When created it takes the platform
// under its control (only the lever starts it) and hands it its own `isStop`; every hit
// (any damage) flips `isStop`, passes it on, sets the animation bool "open" while the
// platform runs and plays `sound` on the effects channel.
#include "core/ICanTakeDamage.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace ms {

class Animator;
class PlatformControllerNEW;

class PlatformControllerSwitcher : public Component, public ICanTakeDamage {
    MS_COMPONENT(PlatformControllerSwitcher, Component)
  public:
    AudioClipRef sound;
    Handle<PlatformControllerNEW> targetControl;
    bool isStop = true;
    Handle<Animator> anim;

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    void Awake() override;
    static void Reflect(TypeBuilder<PlatformControllerSwitcher>& t);
};

}  // namespace ms
