/*
 * Picks the video service by its component's state, in search order.
 */
#include "core/IRewardAdService.h"

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace ms {

IRewardAdService* FindRewardAdService(const Scene& scene) {
    for (IRewardAdService* service : scene.FindObjectsOfType<IRewardAdService>()) {
        const auto* component = dynamic_cast<const Component*>(service);
        // An implementer that is no Component is passed over too.
        if (component && component->isActiveAndEnabled()) return service;
    }
    return nullptr;
}

}  // namespace ms
