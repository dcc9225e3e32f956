#include "core/BootLevelStarter.h"

#include "core/GlobalValue.h"
#include "platform/app/LaunchOptions.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/SceneManager.h"

namespace ms {

MS_REGISTER_COMPONENT(BootLevelStarter)

void BootLevelStarter::Reflect(TypeBuilder<BootLevelStarter>& t) {
    t.Field("levelScene", &BootLevelStarter::levelScene)
        .Field("defaultLevel", &BootLevelStarter::defaultLevel);
}

void BootLevelStarter::Start() {
    const int level = LaunchOptions::Current().level;
    GlobalValue::levelPlaying = level > 0 ? level : defaultLevel;
    if (levelScene.empty()) {
        Log::Warning("BootLevelStarter on '" + name() + "' names no scene");
        return;
    }
    StartRoutine(LoadNextFrame());
}

Routine BootLevelStarter::LoadNextFrame() {
    co_await NextFrame{};
    SceneManager::LoadScene(levelScene);
}

}  // namespace ms
