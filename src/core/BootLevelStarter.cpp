#include "core/BootLevelStarter.h"

#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "platform/app/LaunchOptions.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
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
    GlobalValue::levelPlaying = level > 0 ? level : FurthestLevel();
    if (levelScene.empty()) {
        Log::Warning(LogPrefix() + " names no scene");
        return;
    }
    StartRoutine(LoadNextFrame());
}

int BootLevelStarter::FurthestLevel() const {
    // The highest unlocked level may be one past the last that exists (the world's last
    // level finished): the player goes on with the last one there is.
    for (int n = GlobalValue::LevelHighest(); n > defaultLevel; --n)
        if (Resources::Exists(LevelManager::LevelResourceName(n))) return n;
    return defaultLevel;
}

Routine BootLevelStarter::LoadNextFrame() {
    co_await NextFrame{};
    SceneManager::LoadScene(levelScene);
}

}  // namespace ms
