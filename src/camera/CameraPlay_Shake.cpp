/*
 * Runs one timed shake: Update advances the progress and ends it, LateUpdate feeds the parameters
 * to a screen effect, and disabling or ending the shake removes that effect. SCMaterial links
 * these steps: while the handle is empty, the next LateUpdate that gets past its first check makes
 * a new effect.
 */
#include "camera/CameraPlay_Shake.h"

#include "platform/render/Camera.h"
#include "platform/render/ScreenEffect.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(CameraPlay_Shake)

void CameraPlay_Shake::Reflect(TypeBuilder<CameraPlay_Shake>& t) {
    t.Field("SCShader", &CameraPlay_Shake::SCShader)
        .Field("TimeX", &CameraPlay_Shake::TimeX)
        .Field("ScreenResolution", &CameraPlay_Shake::ScreenResolution)
        .Field("Value", &CameraPlay_Shake::Value)
        .Field("Size", &CameraPlay_Shake::Size)
        .Field("Duration", &CameraPlay_Shake::Duration)
        .Field("Timer", &CameraPlay_Shake::Timer)
        .Field("Speed", &CameraPlay_Shake::Speed);
    t.Method("ForceDestroy", &CameraPlay_Shake::ForceDestroy);
}

void CameraPlay_Shake::Start() {
    Timer = 0;
    Value = 0;
}

// Timer's initial value is 1, so without a reset the first Update with time passing would end the
// shake. Switching the component off and on replays the whole Duration.
void CameraPlay_Shake::OnEnable() {
    Timer = 0;
    Value = 0;
}

void CameraPlay_Shake::Update() {
    // With Duration 2, a frame of 0.02 s adds 0.01, so the shake lasts about 100 frames.
    Timer += Time::deltaTime() / Duration;
    if (Timer > 1) ForceDestroy();
}

// The processed frame: the pass is applied to the picture drawn after this step.
void CameraPlay_Shake::LateUpdate() {
    // After ForceDestroy the component lives on until the end of the frame; without this check
    // LateUpdate would create a new pass right after Update had dropped the old one.
    if (IsBeingDestroyed() || SCShader.empty()) return;
    TimeX += Time::deltaTime();
    if (TimeX > kTimeWrap) TimeX = 0;
    ScreenEffect* material = SCMaterial.Get();
    if (!material) {
        material = gameObject().AddComponent<ScreenEffect>();
        material->shader = SCShader;
        SCMaterial = material;
    }
    const Vec2 screen = Camera::ScreenSize();
    ScreenResolution.assign({screen.x, screen.y, 0, 0});
    material->SetFloat("time", TimeX);
    material->SetFloat("speed", Speed);
    material->SetFloat("size", Size * kSizeToPicture);
}

void CameraPlay_Shake::OnDisable() {
    DestroyMaterial();
}

void CameraPlay_Shake::ForceDestroy() {
    DestroyMaterial();
    scene().Destroy(this);
}

// May run from ForceDestroy and again from OnDisable; the emptied handle makes the second call do
// nothing.
void CameraPlay_Shake::DestroyMaterial() {
    if (ScreenEffect* material = SCMaterial.Get()) {
        material->SetEnabled(false);  // off the picture now; freed at the end of the frame
        scene().Destroy(material);
    }
    SCMaterial.Reset();
}

}  // namespace ms
