#pragma once
// The boot scene's way into play until the main menu exists: on its first frame it sets
// GlobalValue::levelPlaying to the --level number of the command line, or, when none was
// given, to the furthest level the save has unlocked (defaultLevel on a fresh save), so a
// player goes on where they stopped; one frame later it loads the level scene. The boot scene thus shows
// for one whole frame, and the load is immediate (at the end of that frame, not on a
// worker thread), so a headless run reaches the level on the same frame every time.
#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class BootLevelStarter : public Component {
    MS_COMPONENT(BootLevelStarter, Component)
  public:
    std::string levelScene = "Playing";
    int defaultLevel = 1;

    void Start() override;
    static void Reflect(TypeBuilder<BootLevelStarter>& t);

  private:
    int FurthestLevel() const;
    Routine LoadNextFrame();
};

}  // namespace ms
