/*
 * Waits out the splash time in a routine started by Start, then hands the scene name and the
 * progress widgets to SceneLoading.
 */
#include "ui/FlashScene.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/SceneLoading.h"

namespace ms {

MS_REGISTER_COMPONENT(FlashScene)

void FlashScene::Reflect(TypeBuilder<FlashScene>& t) {
    t.Field("sceneLoad", &FlashScene::sceneLoad)
        .Field("delay", &FlashScene::delay)
        .Field("slider", &FlashScene::slider)
        .Field("progressText", &FlashScene::progressText);
}

void FlashScene::Start() {
    StartRoutine(LoadAfterDelay());
}

Routine FlashScene::LoadAfterDelay() {
    // Only this routine is suspended while frames go on. sceneLoad and the widgets are read after
    // the wait, so changes made meanwhile still count.
    co_await WaitForSeconds{delay};
    SceneLoading::Start(*this, sceneLoad, slider, progressText);
}

}  // namespace ms
