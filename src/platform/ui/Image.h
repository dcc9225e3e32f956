#pragma once
// A picture or a plain colour over the element's rectangle. Sliced draws a 9-slice panel
// (borders keep their pixel size); Filled reveals `fillAmount` of it, radially clockwise
// from the top (cooldown rings) or horizontally from the left (bars).
#include "platform/render/SpriteAsset.h"
#include "platform/ui/Graphic.h"

namespace ms {

enum class ImageType { Simple, Sliced, FilledRadial, FilledHorizontal };

class Image : public Graphic {
    MS_COMPONENT(Image, Graphic)
  public:
    SpriteAsset sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1;
    // Slice insets in source pixels: left, top, right, bottom.
    std::vector<float> sliceBorder{16, 16, 16, 16};
    bool preserveAspect = false;

    void DrawUI(DrawList& list, ImageCache& images, FontCache& fonts, const DrawRect& rect, float alpha,
                SortKey key) override;
    static void Reflect(TypeBuilder<Image>& t);
};

}  // namespace ms
