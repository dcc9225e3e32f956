/*
 * A component that, when it starts, asks the scene manager for the scene named in its data,
 * through the asynchronous or the plain call as `background` says.
 */
#include "platform/app/SceneStarter.h"

#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/SceneManager.h"

namespace ms {

MS_REGISTER_COMPONENT(SceneStarter)

void SceneStarter::Reflect(TypeBuilder<SceneStarter>& t) {
    t.Field("scene", &SceneStarter::scene).Field("background", &SceneStarter::background);
}

void SceneStarter::Start() {
    // Without a name no load is requested.
    if (scene.empty()) {
        Log::Warning("SceneStarter on '" + name() + "' names no scene");
        return;
    }
    if (background)
        SceneManager::LoadSceneAsync(scene);
    else
        SceneManager::LoadScene(scene);
}

}  // namespace ms
