/*
 * Looks the scene's menus up by interface, anew on each call.
 */
#include "core/IGameMenus.h"
#include "platform/scene/Scene.h"

namespace ms {

IGameMenus* GameMenus::Find(Scene& scene) {
    return scene.FindObjectOfType<IGameMenus>();
}

}  // namespace ms
