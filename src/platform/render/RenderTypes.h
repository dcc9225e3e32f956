#pragma once
// Small value types shared by the drawing layer. Nothing here touches SDL, so components
// can hold them without pulling renderer headers into game code.
#include <cstdint>

#include "platform/math/Vec2.h"

namespace ms {

// The picture is always composed at this size; a window shows it letterboxed.
inline constexpr int kCanvasWidth = 1280;
inline constexpr int kCanvasHeight = 720;

// How a drawn item combines with what is already in the picture. Multiply darkens by the
// item's colour and leaves the picture alone where the item is transparent. Opaque copies
// the image over what is below, ignoring its alpha: for images known to have none
// (backgrounds, filled tile chunks), where it is several times cheaper on the software
// renderer; a tint with alpha below 1 draws it as Alpha.
enum class BlendMode : uint8_t { Alpha, Additive, Multiply, Opaque };

// Draw order: sorting layer first, then order within the layer, then submission order.
// Higher values are drawn later, that is on top.
struct SortKey {
    int layer = 0;
    int order = 0;
};

// An axis-aligned rectangle in the units of the list it is drawn into: world units for a
// world list (x, y is the bottom-left corner), canvas pixels for a canvas list (x, y is
// the top-left corner).
struct DrawRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// Which way a draw list's coordinates run. World: units, y up, rotations counter-clockwise
// on screen. Canvas: 1280x720 pixels, y down (UI and overlays).
enum class DrawSpace : uint8_t { World, Canvas };

// Maps list coordinates to target pixels: pixel = point * scale + offset. A world view has
// a negative y scale (y up in the world, down on the screen).
struct ViewTransform {
    float scaleX = 1;
    float scaleY = 1;
    float offsetX = 0;
    float offsetY = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
    constexpr Vec2 Inverse(Vec2 px) const { return {(px.x - offsetX) / scaleX, (px.y - offsetY) / scaleY}; }
    // The same view with the picture moved by `px` target pixels.
    constexpr ViewTransform Shifted(Vec2 px) const {
        return {scaleX, scaleY, offsetX + px.x, offsetY + px.y};
    }
    static constexpr ViewTransform Identity() { return {}; }
};

}  // namespace ms
