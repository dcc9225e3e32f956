#pragma once
// A menu button that opens a scene that is no numbered level (a story, say): levelPlaying
// becomes -1 and the main menu loads `sceneName` behind its loading screen.
#include <string>

#include "platform/scene/Component.h"

namespace ms {

class OpenScene : public Component {
    MS_COMPONENT(OpenScene, Component)
  public:
    std::string sceneName = "scene name";

    void Open();
    static void Reflect(TypeBuilder<OpenScene>& t);
};

}  // namespace ms
