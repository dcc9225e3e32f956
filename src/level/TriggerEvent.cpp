/*
 * Makes OnContactPlayer reachable by name through reflection, and adds no other behaviour.
 */
#include "level/TriggerEvent.h"

#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(TriggerEvent)

void TriggerEvent::Reflect(TypeBuilder<TriggerEvent>& t) {
    t.Method("OnContactPlayer", &TriggerEvent::OnContactPlayer);
}

}  // namespace ms
