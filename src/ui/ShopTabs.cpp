/*
 * Keeps the visible page and the lit tab button in step: ShowTab settles on one page number, then
 * applies it to both lists, and enabling the panel takes the same path with page 0.
 */
#include "ui/ShopTabs.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Image.h"

namespace ms {

MS_REGISTER_COMPONENT(ShopTabs)

void ShopTabs::Reflect(TypeBuilder<ShopTabs>& t) {
    t.Field("pages", &ShopTabs::pages)
        .Field("tabs", &ShopTabs::tabs)
        .Field("tabOn", &ShopTabs::tabOn)
        .Field("tabOff", &ShopTabs::tabOff);
    t.Method("ShowTab", &ShopTabs::ShowTab);
}

void ShopTabs::OnEnable() {
    ShowTab(0);
}

void ShopTabs::ShowTab(int index) {
    // With 3 pages, index 2 stays 2, while 3 or -1 becomes -1, which matches no loop index, so
    // every page and tab goes off.
    current_ = index >= 0 && index < static_cast<int>(pages.size()) ? index : -1;
    for (size_t i = 0; i < pages.size(); ++i)
        if (GameObject* p = pages[i].Get()) p->SetActive(static_cast<int>(i) == current_);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (Image* tab = tabs[i].Get()) tab->sprite = static_cast<int>(i) == current_ ? tabOn : tabOff;
}

}  // namespace ms
