/*
 * Publishes the component through a static handle in Awake, then toggles the Panel object; with no
 * Panel set, showing and closing do nothing.
 */
#include "ui/NotEnoughCoins.h"

#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(NotEnoughCoins)

void NotEnoughCoins::Reflect(TypeBuilder<NotEnoughCoins>& t) {
    t.Field("Panel", &NotEnoughCoins::Panel);
    t.Method("ShowUp", &NotEnoughCoins::ShowUp).Method("Close", &NotEnoughCoins::Close);
}

void NotEnoughCoins::Awake() {
    // With two of these alive, Instance names the one that woke last.
    Instance = this;
}

void NotEnoughCoins::Start() {
    Close();
}

void NotEnoughCoins::ShowUp() {
    if (GameObject* p = Panel.Get()) p->SetActive(true);
}

void NotEnoughCoins::Close() {
    if (GameObject* p = Panel.Get()) p->SetActive(false);
}

}  // namespace ms
