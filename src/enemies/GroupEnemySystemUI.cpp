/*
 * Switches the two banner objects on and off, skipping a handle that is empty; starting hides
 * both, and showing the cleared banner schedules that same hiding call.
 */
#include "enemies/GroupEnemySystemUI.h"

#include "platform/scene/GameObject.h"

namespace ms {

MS_REGISTER_COMPONENT(GroupEnemySystemUI)

void GroupEnemySystemUI::Reflect(TypeBuilder<GroupEnemySystemUI>& t) {
    t.Field("warning", &GroupEnemySystemUI::warning).Field("clean", &GroupEnemySystemUI::clean);
    t.Method("ShowClean", &GroupEnemySystemUI::ShowClean);
    // The delayed call in ShowClean names this method by string, so the two strings must change
    // together.
    t.Method("DisableCo", &GroupEnemySystemUI::DisableCo);
}

void GroupEnemySystemUI::Start() {
    Instance = this;
    DisableCo();
}

void GroupEnemySystemUI::ShowWarning(bool show) {
    if (GameObject* w = warning.Get()) w->SetActive(show);
}

void GroupEnemySystemUI::ShowClean() {
    if (GameObject* c = clean.Get()) c->SetActive(true);
    Invoke("DisableCo", kCleanTime);
}

void GroupEnemySystemUI::DisableCo() {
    if (GameObject* w = warning.Get()) w->SetActive(false);
    if (GameObject* c = clean.Get()) c->SetActive(false);
}

}  // namespace ms
