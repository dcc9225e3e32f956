#pragma once
// Loads another scene on its first frame; the boot scene uses it to say where the game
// goes after start-up, so that choice lives in one data file (data/scenes/Boot.json).
#include "platform/scene/Component.h"

namespace ms {

class SceneStarter : public Component {
    MS_COMPONENT(SceneStarter, Component)
  public:
    std::string scene;
    bool background = false;

    void Start() override;
    static void Reflect(TypeBuilder<SceneStarter>& t);
};

}  // namespace ms
