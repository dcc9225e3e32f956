#pragma once
// The settings of one level, on the level's root object: a boss fight or a normal level,
// whether continuing costs a saved life, whether the hero runs by itself, and whether
// finishing leads to a scene (a story) instead of the finish panel. A scene without one
// plays as a normal level with counted lives, steered by the player, ending on the panel.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Scene;

class LevelMapType : public Component {
    MS_COMPONENT(LevelMapType, Component)
  public:
    enum class LEVELTYPE : int32_t { Normal = 0, BossFight = 1 };
    enum class CONTROLLER : int32_t { PLATFORM = 0, RUNNER = 1 };

    // The last created level's settings.
    static inline Handle<LevelMapType> Instance;

    LEVELTYPE levelType = LEVELTYPE::Normal;
    bool playerNoLimitLife = false;  // continuing costs no saved life
    CONTROLLER controllerType = CONTROLLER::PLATFORM;
    bool forceLoadScene = false;  // on success load sceneName instead of the finish panel
    std::string sceneName = "story end game";

    // The settings of the level in `scene`, or null when it has none.
    static LevelMapType* Find(Scene& scene);
    static bool IsBossFight(Scene& scene);
    static bool IsRunner(Scene& scene);
    static bool NoLimitLife(Scene& scene);

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<LevelMapType>& t);
};

}  // namespace ms

MS_ENUM_NAMES(ms::LevelMapType::LEVELTYPE, "Normal", "BossFight")
MS_ENUM_NAMES(ms::LevelMapType::CONTROLLER, "PLATFORM", "RUNNER")
