/*
 * Switches a single panel on and off for the menu's buttons, and for the main menu's Back, which
 * calls HideHelper; an unset panel is skipped.
 */
#include "ui/MainMenuHelper.h"

#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(MainMenuHelper)

void MainMenuHelper::Reflect(TypeBuilder<MainMenuHelper>& t) {
    t.Field("Helper", &MainMenuHelper::Helper);
    t.Method("ShowHelper", &MainMenuHelper::ShowHelper).Method("HideHelper", &MainMenuHelper::HideHelper);
}

// A panel left active in the scene data is closed here.
void MainMenuHelper::Start() {
    if (GameObject* h = Helper.Get()) h->SetActive(false);
}

void MainMenuHelper::ShowHelper() {
    if (GameObject* h = Helper.Get()) h->SetActive(true);
}

void MainMenuHelper::HideHelper() {
    if (GameObject* h = Helper.Get()) h->SetActive(false);
}

}  // namespace ms
