/*
 * Swings the camera's orthographic size between two bounds in one routine that Start launches and
 * that does not end by itself.
 */
#include "camera/CameraAutoZoomInOutUI.h"

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(CameraAutoZoomInOutUI)

void CameraAutoZoomInOutUI::Reflect(TypeBuilder<CameraAutoZoomInOutUI>& t) {
    t.Field("speed", &CameraAutoZoomInOutUI::speed)
        .Field("minSize", &CameraAutoZoomInOutUI::minSize)
        .Field("maxSize", &CameraAutoZoomInOutUI::maxSize)
        .Field("camera", &CameraAutoZoomInOutUI::camera);
}

void CameraAutoZoomInOutUI::Start() {
    if (!camera) camera = GetComponent<Camera>();
    StartRoutine(Breathe());
}

Routine CameraAutoZoomInOutUI::Breathe() {
    // One loop, not a routine per pass: a finished inner routine would hold each turn for
    // an extra frame.
    for (bool up = true;; up = !up) {
        const float from = up ? minSize : maxSize;
        const float to = up ? maxSize : minSize;
        float percent = 0;
        // The wait is inside the loop, so each pass yields at least once and the endless outer
        // loop cannot hang a frame.
        do {
            // At speed 0.5 and 0.02 s frames this adds 0.01, so a pass takes 100 frames, or 2
            // seconds.
            percent = Mathf::Clamp01(percent + Time::deltaTime() * speed);
            if (Camera* cam = camera.Get()) cam->orthographicSize = Mathf::Lerp(from, to, percent);
            co_await NextFrame{};
        } while (percent < 1);
    }
}

}  // namespace ms
