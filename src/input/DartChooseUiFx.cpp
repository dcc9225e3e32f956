#include "input/DartChooseUiFx.h"

#include "audio/SoundManager.h"
#include "camera/CameraPlay.h"
#include "input/DartButtonManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace ms {

MS_REGISTER_COMPONENT(DartChooseUiFx)

void DartChooseUiFx::Reflect(TypeBuilder<DartChooseUiFx>& t) {
    t.Field("callFunctionDelay", &DartChooseUiFx::callFunctionDelay)
        .Field("hitFX", &DartChooseUiFx::hitFX)
        .Field("startSound", &DartChooseUiFx::startSound)
        .Field("hitSound", &DartChooseUiFx::hitSound)
        .Field("shakeCamera", &DartChooseUiFx::shakeCamera);
    t.Method("Hit", &DartChooseUiFx::Hit);
}

void DartChooseUiFx::Start() {
    if (SoundManager::Instance) SoundManager::PlaySfx(startSound, kSoundVolume);
}

void DartChooseUiFx::Hit() {
    if (hit_) return;  // one impact per dart, whatever the animation says
    hit_ = true;
    if (SoundManager::Instance) SoundManager::PlaySfx(hitSound, kSoundVolume);
    const RectTransform* rt = GetComponent<RectTransform>();
    if (hitFX && rt && transform().parent()) {
        const DrawRect r = rt->CanvasRect();
        DartButtonManager::SpawnUiEffect(hitFX, *transform().parent(), {r.x + r.w / 2, r.y + r.h / 2}, *this);
    }
    // The menus have no camera; a shake there would only be a warning.
    if (Camera::main(scene())) CameraPlay::EarthQuakeShake(0.1f, 60, 1);
    scene().Destroy(&gameObject(), callFunctionDelay);
}

void DartChooseUiFx::OnDisable() {
    // A closing scene turns its buttons off first: ActionButton then calls none of them.
    if (DartButtonManager* m = DartButtonManager::Instance.Get()) m->CallButtonAction();
    if (!gameObject().IsBeingDestroyed()) scene().Destroy(&gameObject());
}

}  // namespace ms
