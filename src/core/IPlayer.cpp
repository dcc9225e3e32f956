/*
 * Finds the player and leads from its interface to its component.
 */
#include "core/IPlayer.h"

#include "core/GameManager.h"
#include "platform/scene/Scene.h"

namespace ms {

IPlayer* FindScenePlayer(Scene& scene) {
    if (GameManager* gm = GameManager::Instance.Get())
        if (IPlayer* p = gm->player()) return p;
    return scene.FindObjectOfType<IPlayer>();
}

Component* PlayerComponent(IPlayer* player) {
    // A cross-cast: null also when the implementer is no Component.
    return dynamic_cast<Component*>(player);
}

}  // namespace ms
