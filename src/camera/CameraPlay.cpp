/*
 * Turns shake requests and world-to-screen queries into work on one cached camera. The shorter
 * shake overloads fill in defaults and end in the three-argument one, which alone checks the
 * setting and attaches the effect component. The static operations get their camera through
 * Current(), so a stale handle is replaced on the next use.
 */
#include "camera/CameraPlay.h"

#include "camera/CameraPlay_Shake.h"
#include "core/GlobalValue.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace ms {

MS_REGISTER_COMPONENT(CameraPlay)

void CameraPlay::Reflect(TypeBuilder<CameraPlay>& t) {
    // By name (a button's effect): the argument-less shake.
    t.Method("EarthQuakeShake", static_cast<void (*)()>(&CameraPlay::EarthQuakeShake));
}

void CameraPlay::Awake() {
    CurrentCamera = Camera::main(scene());
}

Camera* CameraPlay::Current() {
    Camera* camera = CurrentCamera.Get();
    // A camera already marked for destruction counts as gone, or a shake could be attached to an
    // object about to vanish. With no current scene the lookup is skipped and whatever the handle
    // gave is returned, which may be null.
    if ((!camera || camera->IsBeingDestroyed()) && SceneManager::HasCurrent()) {
        camera = Camera::main(SceneManager::GetActiveScene());
        CurrentCamera = camera;
    }
    return camera;
}

void CameraPlay::EarthQuakeShake(float duration, float Speed, float Size) {
    // The player's "screen effects" setting: off, nothing on screen shakes.
    if (!GlobalValue::screenEffects()) return;
    Camera* camera = Current();
    if (!camera) {
        Log::Warning("CameraPlay: no camera in the scene; the screen shake is skipped");
        return;
    }
    // The shake's Start and OnEnable reset only Timer and Value, so the settings written after the
    // add are kept.
    auto* shake = camera->gameObject().AddComponent<CameraPlay_Shake>();
    shake->Duration = duration;
    shake->Speed = Speed;
    shake->Size = Size;
}

void CameraPlay::EarthQuakeShake(float duration, float Speed) {
    EarthQuakeShake(duration, Speed, kDefaultSize);
}

void CameraPlay::EarthQuakeShake(float duration) {
    EarthQuakeShake(duration, kDefaultSpeed, kDefaultSize);
}

void CameraPlay::EarthQuakeShake() {
    EarthQuakeShake(kDefaultDuration, kDefaultSpeed, kDefaultSize);
}

float CameraPlay::PosScreenX(Vec2 point) {
    Camera* camera = Current();
    if (!camera) return 0;
    // On a screen 1920 wide, a point drawn at x = 480 gives 0.25. Nothing here clamps the result,
    // so it can lie outside 0..1.
    return camera->WorldToScreenPoint(point).x / Camera::ScreenSize().x;
}

float CameraPlay::PosScreenY(Vec2 point) {
    Camera* camera = Current();
    if (!camera) return 0;
    // Screen points run down from the top; the fraction runs up from the bottom.
    return 1.f - camera->WorldToScreenPoint(point).y / Camera::ScreenSize().y;
}

}  // namespace ms
