#pragma once
// The shop's tabs: one page shows at a time, and its tab button wears the "on" picture.
// The panel turning on (the shop opening) always shows the first page.
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"

namespace ms {

class Image;

class ShopTabs : public Component {
    MS_COMPONENT(ShopTabs, Component)
  public:
    std::vector<Handle<GameObject>> pages;
    std::vector<Handle<Image>> tabs;  // same order as pages
    SpriteAsset tabOn;
    SpriteAsset tabOff;

    // Shows page `index` (0 up) and hides the others; an index without a page hides all.
    void ShowTab(int index);
    // The page showing, or -1.
    int current() const { return current_; }

    void OnEnable() override;
    static void Reflect(TypeBuilder<ShopTabs>& t);

  private:
    int current_ = -1;
};

}  // namespace ms
