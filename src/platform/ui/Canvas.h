#pragma once
// The root of a UI tree. The picture is composed at the 1280x720 reference resolution and
// shown letterboxed in the window, so layouts made for 16:9 keep their proportions.
// Elements draw in tree order (later siblings on top); canvases by `sortingOrder`.
#include "platform/render/RenderWorld.h"
#include "platform/scene/Component.h"

namespace ms {

class Canvas : public Component, public CanvasDrawable {
    MS_COMPONENT(Canvas, Component)
  public:
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    void DrawCanvas(DrawList& canvas, ImageCache& images, FontCache& fonts) override;
    static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace ms
