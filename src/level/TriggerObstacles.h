#pragma once
// Wakes a group of level pieces when the player first passes: traps, enemies or platforms
// listed as targets sleep from the start (every component of each target switched off,
// and the target deactivated when disableTargetOnStart) and are all switched on at the
// first contact. Only the targets' own components are switched, not their children's.
#include <vector>

#include "level/TriggerEvent.h"

namespace ms {

class TriggerObstacles : public TriggerEvent {
    MS_COMPONENT(TriggerObstacles, TriggerEvent)
  public:
    std::vector<Handle<GameObject>> targets;
    bool disableTargetOnStart = true;
    std::vector<Handle<Component>> listComponents;  // every component of the targets
    bool isWorked = false;

    void OnContactPlayer() override;

    void Awake() override;
    static void Reflect(TypeBuilder<TriggerObstacles>& t);
};

}  // namespace ms
