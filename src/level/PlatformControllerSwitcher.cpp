/*
 * Holds the running state in one flag, isStop, and pushes it outwards: Awake copies it to the
 * platform, and TakeDamage flips it, then copies it to the platform and, inverted, to the
 * animator.
 */
#include "level/PlatformControllerSwitcher.h"

#include "audio/SoundManager.h"
#include "level/PlatformControllerNEW.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(PlatformControllerSwitcher)

void PlatformControllerSwitcher::Reflect(TypeBuilder<PlatformControllerSwitcher>& t) {
    t.Field("sound", &PlatformControllerSwitcher::sound)
        .Field("targetControl", &PlatformControllerSwitcher::targetControl)
        .Field("isStop", &PlatformControllerSwitcher::isStop)
        .Field("anim", &PlatformControllerSwitcher::anim);
}

void PlatformControllerSwitcher::Awake() {
    if (!anim) anim = GetComponent<Animator>();
    if (PlatformControllerNEW* p = targetControl.Get()) {
        p->isManualControl = true;
        p->isStop = isStop;
    }
}

void PlatformControllerSwitcher::TakeDamage(int, Vec2, GameObject*, Vec2) {
    isStop = !isStop;
    // Platform and animator are looked up separately, so a lever that has neither still flips its
    // flag and plays its sound.
    if (PlatformControllerNEW* p = targetControl.Get()) p->isStop = isStop;
    if (Animator* a = anim.Get()) a->SetBool("open", !isStop);
    SoundManager::PlaySfx(sound);
}

}  // namespace ms
