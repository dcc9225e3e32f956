#pragma once
// Base of what a canvas draws for an element (images, text). `raycastTarget` makes the
// element catch the pointer (and block it from reaching the world).
#include "platform/math/Color.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Component.h"

namespace ms {

class DrawList;
class ImageCache;
class FontCache;

class Graphic : public Component {
    MS_COMPONENT(Graphic, Component)
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Draws into `rect` (canvas pixels) with the group alpha of its ancestors.
    virtual void DrawUI(DrawList& list, ImageCache& images, FontCache& fonts, const DrawRect& rect,
                        float alpha, SortKey key) = 0;
    static void Reflect(TypeBuilder<Graphic>& t);
};

}  // namespace ms
