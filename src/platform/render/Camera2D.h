#pragma once
// The orthographic camera of the world pass. `orthographicSize` is half the visible height
// in world units; the visible width follows from the canvas aspect (16:9). World y points
// up, screen (canvas pixel) y points down; there is no camera rotation.
#include "platform/math/Vec2.h"
#include "platform/render/RenderTypes.h"

namespace ms {

struct Camera2D {
    Vec2 position;
    float orthographicSize = 5.f;
    int canvasWidth = kCanvasWidth;
    int canvasHeight = kCanvasHeight;

    float PixelsPerUnit() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // Visible world rectangle (x, y is the bottom-left corner).
    DrawRect VisibleRect() const;
    // The world-to-canvas mapping for DrawList::Flush.
    ViewTransform View() const;
};

}  // namespace ms
