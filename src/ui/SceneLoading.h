#pragma once
// The loading routine every menu scene change shares (main menu, splash, story scenes):
// a background load of the scene, the bar showing p = min(1, progress / 0.9) and the
// label the whole part of p times 100 followed by "%", each only when present. The time
// scale goes back to 1 first: a scene never opens paused.
#include <string_view>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class ProgressBar;
class Text;

class SceneLoading {
  public:
    SceneLoading() = delete;
    // Starts the load and its progress routine on `owner` (the routine ends with the
    // scene). A scene that is not registered logs one error naming `owner` and loads
    // nothing: false, and the caller keeps its screen (a loading panel would never go).
    static bool Start(Component& owner, std::string_view sceneName, const Handle<ProgressBar>& bar,
                      const Handle<Text>& label);
};

}  // namespace ms
