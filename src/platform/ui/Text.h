#pragma once
// A text label in WenQuanYi Micro Hei (Chinese and Latin), drawn inside the element's
// rectangle with the given alignment; wraps at the rectangle's width when asked.
#include <string>

#include "platform/ui/Graphic.h"

namespace ms {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
    MS_COMPONENT(Text, Graphic)
  public:
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    // A darker copy one size step behind, for legibility over busy backgrounds.
    bool shadow = false;

    Text() { raycastTarget = false; }
    void DrawUI(DrawList& list, ImageCache& images, FontCache& fonts, const DrawRect& rect, float alpha,
                SortKey key) override;
    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace ms
