#pragma once
// The start scene's short cut for runs and tests: when the command line asks for a level
// (--level N), the compliance gate, once it lets the player in, goes straight into level N
// instead of the splash and the menu: GlobalValue::levelPlaying becomes N and the level
// scene loads at once (at the end of that frame), so a headless run reaches the level on
// the same frame every time. Without --level nothing changes: the splash leads on to the
// main menu.
#include <string>

#include "platform/scene/Component.h"

namespace ms {

class BootLevelStarter : public Component {
    MS_COMPONENT(BootLevelStarter, Component)
  public:
    static inline Handle<BootLevelStarter> Instance;

    std::string levelScene = "Playing";

    // The level the command line asked for, loaded now; false (nothing done) without one.
    static bool StartAskedLevel();

    void Awake() override;
    static void Reflect(TypeBuilder<BootLevelStarter>& t);
};

}  // namespace ms
