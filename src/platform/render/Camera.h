#pragma once
// The scene's camera: orthographic, `orthographicSize` is half the visible height in world
// units. The main camera is the first enabled camera on an object tagged "MainCamera", or
// else the first enabled camera.
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class Scene;

class Camera : public Component {
    MS_COMPONENT(Camera, Component)
  public:
    float orthographicSize = 5.625f;  // 11.25 units tall: 64 px per unit at 720 px
    Color backgroundColor = Color::FromRGBA8(0x1b, 0x2a, 0x4a);

    static Camera* main(Scene& scene);
    // Canvas pixels (1280x720, y down) <-> world units (y up).
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    // Visible half extents in world units.
    Vec2 HalfExtents() const;

    static Vec2 ScreenSize();  // the canvas size every frame is composed at
    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace ms
