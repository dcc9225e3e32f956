/*
 * Maps between world units and canvas pixels, with one scale behind the mapping and the visible
 * rectangle, so the two agree.
 */
#include "platform/render/Camera2D.h"

namespace ms {

float Camera2D::PixelsPerUnit() const {
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(canvasHeight) / (2.f * size);
}

ViewTransform Camera2D::View() const {
    const float ppu = PixelsPerUnit();
    // On a canvas 720 pixels high, size 5 gives 72 pixels per unit; `position` lands on the canvas
    // centre.
    return {ppu, -ppu, canvasWidth * 0.5f - position.x * ppu, canvasHeight * 0.5f + position.y * ppu};
}

Vec2 Camera2D::WorldToScreen(Vec2 world) const {
    return View().Apply(world);
}

Vec2 Camera2D::ScreenToWorld(Vec2 screen) const {
    return View().Inverse(screen);
}

DrawRect Camera2D::VisibleRect() const {
    const float ppu = PixelsPerUnit();
    const float w = canvasWidth / ppu;
    const float h = canvasHeight / ppu;
    return {position.x - w * 0.5f, position.y - h * 0.5f, w, h};
}

}  // namespace ms
