/*
 * Puts the targets to sleep in Awake and wakes them at the first contact, with listComponents
 * remembering which components to switch back on.
 */
#include "level/TriggerObstacles.h"

#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(TriggerObstacles)

void TriggerObstacles::Reflect(TypeBuilder<TriggerObstacles>& t) {
    t.Field("targets", &TriggerObstacles::targets)
        .Field("disableTargetOnStart", &TriggerObstacles::disableTargetOnStart)
        .Field("isWorked", &TriggerObstacles::isWorked);
}

void TriggerObstacles::Awake() {
    listComponents.clear();
    for (const Handle<GameObject>& h : targets) {
        GameObject* target = h.Get();
        if (!target) continue;
        for (const auto& c : target->components()) {
            // Recorded whatever its state was, so waking also enables a component that was already
            // off before Awake.
            listComponents.emplace_back(c.get());
            c->SetEnabled(false);
        }
        if (disableTargetOnStart) target->SetActive(false);
    }
    isWorked = false;
}

void TriggerObstacles::OnContactPlayer() {
    // Later entries change nothing, so a target switched off after the first contact is not woken
    // again.
    if (isWorked) return;
    for (const Handle<GameObject>& h : targets)
        if (GameObject* target = h.Get()) target->SetActive(true);
    for (const Handle<Component>& h : listComponents)
        if (Component* c = h.Get()) c->SetEnabled(true);
    isWorked = true;
}

}  // namespace ms
