/*
 * Answers questions about a scene's level settings. Awake publishes the newest component in
 * Instance; the yes/no queries go through Find and answer false when the scene has no settings.
 */
#include "core/LevelMapType.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(LevelMapType)

void LevelMapType::Reflect(TypeBuilder<LevelMapType>& t) {
    t.Field("levelType", &LevelMapType::levelType)
        .Field("playerNoLimitLife", &LevelMapType::playerNoLimitLife)
        .Field("controllerType", &LevelMapType::controllerType)
        .Field("forceLoadScene", &LevelMapType::forceLoadScene)
        .Field("sceneName", &LevelMapType::sceneName);
}

void LevelMapType::Awake() {
    Instance = this;
}

void LevelMapType::OnDestroy() {
    // A later level may have replaced Instance already, and the end of an older one must not clear
    // it.
    if (Instance.Get() == this) Instance.Reset();
}

LevelMapType* LevelMapType::Find(Scene& scene) {
    // Instance may belong to another scene, so its scene is compared before it is used in place of
    // a search.
    if (LevelMapType* level = Instance.Get(); level && &level->scene() == &scene) return level;
    return scene.FindObjectOfType<LevelMapType>();
}

bool LevelMapType::IsBossFight(Scene& scene) {
    const LevelMapType* level = Find(scene);
    return level && level->levelType == LEVELTYPE::BossFight;
}

bool LevelMapType::IsRunner(Scene& scene) {
    const LevelMapType* level = Find(scene);
    return level && level->controllerType == CONTROLLER::RUNNER;
}

bool LevelMapType::NoLimitLife(Scene& scene) {
    const LevelMapType* level = Find(scene);
    return level && level->playerNoLimitLife;
}

}  // namespace ms
