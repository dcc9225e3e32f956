#pragma once
// Screen shakes and screen positions through the current camera. Its state is static:
// CurrentCamera is taken from the scene's main camera when this component first wakes,
// and again by every static operation whenever it is missing or destroyed, so callers
// need no CameraPlay in the scene.
//
// EarthQuakeShake adds one CameraPlay_Shake to the camera's object per call; shakes that
// overlap act on top of each other (their picture offsets add up) and each ends after its
// own duration. A running shake is never touched by a new call.
//
// | call                          | Duration | Speed | Size |
// | EarthQuakeShake(d, speed, s)  | d        | speed | s    |
// | EarthQuakeShake(d, speed)     | d        | speed | 2    |
// | EarthQuakeShake(d)            | d        | 15    | 2    |
// | EarthQuakeShake()             | 1        | 15    | 2    |
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class Camera;

class CameraPlay : public Component {
    MS_COMPONENT(CameraPlay, Component)
  public:
    static inline Handle<Camera> CurrentCamera;
    static constexpr float kDefaultDuration = 1;
    static constexpr float kDefaultSpeed = 15;
    static constexpr float kDefaultSize = 2;

    // Without a camera in the scene: one warning, no shake.
    static void EarthQuakeShake(float duration, float Speed, float Size);
    static void EarthQuakeShake(float duration, float Speed);
    static void EarthQuakeShake(float duration);
    static void EarthQuakeShake();

    // A world point's screen position as a fraction of the screen: 0 at the left (bottom)
    // edge, 1 at the right (top) edge. 0 without a camera.
    static float PosScreenX(Vec2 point);
    static float PosScreenY(Vec2 point);

    // CurrentCamera, refreshed from the active scene's main camera when it is gone.
    static Camera* Current();

    void Awake() override;
    static void Reflect(TypeBuilder<CameraPlay>& t);
};

}  // namespace ms
