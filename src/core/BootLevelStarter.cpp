/*
 * Turns a level number from the launch options into a scene load. The registered instance supplies
 * only the scene name, so the static call also works without one.
 */
#include "core/BootLevelStarter.h"

#include "core/GlobalValue.h"
#include "platform/app/LaunchOptions.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/SceneManager.h"

namespace ms {

MS_REGISTER_COMPONENT(BootLevelStarter)

void BootLevelStarter::Reflect(TypeBuilder<BootLevelStarter>& t) {
    t.Field("levelScene", &BootLevelStarter::levelScene);
}

void BootLevelStarter::Awake() {
    Instance = this;
}

bool BootLevelStarter::StartAskedLevel() {
    const int level = LaunchOptions::Current().level;
    if (level <= 0) return false;
    const BootLevelStarter* starter = Instance.Get();
    // Stored before the load is requested, so that the level scene can read its number.
    GlobalValue::levelPlaying = level;
    SceneManager::LoadScene(starter && !starter->levelScene.empty() ? starter->levelScene : "Playing");
    return true;
}

}  // namespace ms
