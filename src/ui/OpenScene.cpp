/*
 * Hands a scene name to the main menu's loader after clearing the level number.
 */
#include "ui/OpenScene.h"

#include "core/GlobalValue.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "ui/MainMenuHomeScene.h"

namespace ms {

MS_REGISTER_COMPONENT(OpenScene)

void OpenScene::Reflect(TypeBuilder<OpenScene>& t) {
    t.Field("sceneName", &OpenScene::sceneName);
    t.Method("Open", &OpenScene::Open);
}

void OpenScene::Open() {
    // Set before the load begins, so that the opened scene reads -1 and not the last level played.
    GlobalValue::levelPlaying = -1;
    if (MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get())
        home->LoadScene(sceneName);
    else
        Log::Warning("OpenScene on '" + name() + "': no MainMenuHomeScene in the scene; '" + sceneName +
                     "' is not opened");
}

}  // namespace ms
