/*
 * Turns a target in a routine started by a hit. The isRotating flag links the two: TakeDamage
 * ignores hits while it is set, and RotateCo sets it on entry and clears it at the end.
 */
#include "level/RotateObjController.h"

#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(RotateObjController)

void RotateObjController::Reflect(TypeBuilder<RotateObjController>& t) {
    t.Field("anim", &RotateObjController::anim)
        .Field("angleStep", &RotateObjController::angleStep)
        .Field("target", &RotateObjController::target)
        .Field("speedRotate", &RotateObjController::speedRotate)
        .Field("isRotating", &RotateObjController::isRotating);
}

void RotateObjController::TakeDamage(int, Vec2, GameObject*, Vec2) {
    if (isRotating || !target) return;
    StartRoutine(RotateCo());
}

Routine RotateObjController::RotateCo() {
    isRotating = true;
    if (Animator* a = anim.Get()) a->SetBool("open", true);
    GameObject* t = target.Get();
    const float from = t ? t->transform().localRotation() : 0;
    // Both ends are fixed before the loop, so rounding does not build up from frame to frame; from
    // 30 with a step of 45 the turn ends at 75.
    const float to = from + angleStep;
    float percent = 0;
    while (percent < 1) {
        // At speedRotate 10 and 0.02 s frames the share grows by 0.2, about five frames in all;
        // the clamp stops the last step from overshooting.
        percent = Mathf::Clamp01(percent + Time::deltaTime() * speedRotate);
        // Looked up again each frame because the target may go away between frames; the loop still
        // finishes, so isRotating gets cleared.
        if (GameObject* o = target.Get())
            o->transform().SetLocalRotation(Mathf::LerpUnclamped(from, to, percent));
        co_await NextFrame{};
    }
    isRotating = false;
    if (Animator* a = anim.Get()) a->SetBool("open", false);
}

}  // namespace ms
