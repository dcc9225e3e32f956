#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas pixels (1280x720,
// y down). Anchors are normalised points of the parent's rectangle (0,0 top-left); when
// both anchors are equal the element has a fixed `size` placed at `anchoredPosition`
// from the anchor point, otherwise it stretches between them, inset by `offsetMin`
// (left, top) and `offsetMax` (right, bottom). `pivot` is the element's own point that
// sits on the position.
#include "platform/math/Vec2.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Component.h"

namespace ms {

class RectTransform : public Component {
    MS_COMPONENT(RectTransform, Component)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 size{100, 100};
    Vec2 offsetMin{};
    Vec2 offsetMax{};

    // The element's rectangle in canvas pixels, from its ancestors' layout.
    DrawRect CanvasRect() const;
    static DrawRect Layout(const RectTransform& rt, const DrawRect& parent);
    bool Contains(Vec2 canvasPoint) const;
    static void Reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace ms
