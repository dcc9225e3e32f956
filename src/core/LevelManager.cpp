/*
 * Picks one of three sources for the level while the scene is being created: a level already
 * there, the numbered template or the test template. Awake settles this and keeps a handle to what
 * it spawned. Start looks up the follow camera later, once the level has been spawned.
 */
#include "core/LevelManager.h"

#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "core/SceneLookup.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(LevelManager)

void LevelManager::Reflect(TypeBuilder<LevelManager>& t) {
    t.Field("testLevelMap", &LevelManager::testLevelMap).Field("Camera", &LevelManager::Camera);
}

std::string LevelManager::LevelResourceName(int level) {
    return kLevelResourcePrefix + std::to_string(level);
}

void LevelManager::Awake() {
    Instance = this;
    if (LevelMapType::Find(scene())) {
        Log::Info("Notice: There are a Level on this scene!");
        return;
    }
    if (DefaultValue::Instance) {
        const std::string name = LevelResourceName(GlobalValue::levelPlaying);
        auto level = Resources::Load(name);
        // A missing template ends the method here: once a DefaultValue exists, testLevelMap is not
        // used as a fallback.
        if (!level) {
            Log::Warning(LogPrefix() + ": no level template '" + name +
                         "' in data/resources; the scene has no level");
            return;
        }
        spawned_ = Instantiate(scene(), *level, Vec2{0, 0}, 0);
        return;
    }
    if (testLevelMap) spawned_ = Instantiate(scene(), testLevelMap, Vec2{0, 0}, 0);
}

void LevelManager::Start() {
    Camera = SceneLookup::FindByTypeName(scene(), "CameraFollow");
}

}  // namespace ms
