#pragma once
// The per-level settings the in-game menus read from the level's LevelMapType component
// (found by its type name: that component belongs to the main-menu subsystem). A scene
// without one reads as a normal level with counted lives and no forced scene change.
#include <string>

namespace ms {

class Scene;

class LevelMapSettings {
  public:
    enum class LevelType : int { Normal = 0, BossFight = 1 };

    LevelType levelType = LevelType::Normal;
    bool playerNoLimitLife = false;
    bool forceLoadScene = false;
    std::string sceneName = "story end game";

    static LevelMapSettings Read(Scene& scene);
    bool isBossFight() const { return levelType == LevelType::BossFight; }
};

}  // namespace ms
