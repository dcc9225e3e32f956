/*
 * Starts a delayed routine on each activation, which ends by deactivating or destroying the
 * object.
 */
#include "core/AutoDestroy.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(AutoDestroy)

void AutoDestroy::Reflect(TypeBuilder<AutoDestroy>& t) {
    t.Field("onlyDisactive", &AutoDestroy::onlyDisactive)
        .Field("destroyAfterTime", &AutoDestroy::destroyAfterTime);
}

void AutoDestroy::OnEnable() {
    StartRoutine(PutAwayLater());
}

Routine AutoDestroy::PutAwayLater() {
    co_await WaitForSeconds{destroyAfterTime};
    // Read after the wait, so a change made meanwhile still counts, while destroyAfterTime is read
    // once as the wait begins.
    if (onlyDisactive)
        gameObject().SetActive(false);
    else
        scene().Destroy(&gameObject());
}

}  // namespace ms
