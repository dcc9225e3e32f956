/*
 * Eases its own object toward a point beside the target, and stays where it is while there is
 * none.
 */
#include "camera/CameraController.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(CameraController)

void CameraController::Reflect(TypeBuilder<CameraController>& t) {
    t.Field("target", &CameraController::target).Field("trackingSpeed", &CameraController::trackingSpeed);
}

void CameraController::Start() {
    if (!target) target = scene().Find(kDefaultTargetName);
}

void CameraController::Update() {
    GameObject* t = target.Get();
    if (!t) return;
    const Vec2 goal = t->transform().position() + Vec2{1, 0};
    // With trackingSpeed 2 a 0.02 s frame closes 0.12 of the gap; a 0.2 s frame would give 1.2,
    // and the clamp stops it overshooting.
    const float share = Mathf::Clamp01(trackingSpeed * 3 * Time::deltaTime());
    transform().SetPosition(Vec2::Lerp(transform().position(), goal, share));
}

}  // namespace ms
