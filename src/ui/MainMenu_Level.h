#pragma once
// A level button of the chooser, drawn from the save on its first frame (H = LevelHighest,
// n = levelNumber):
//   n > H, or no level n exists yet: locked (the lock, no number, no stars, disabled);
//   n = H: open and highlighted (imgOpen, its animation plays);
//   n < H: passed (imgPass).
// The stars are the scrolls collected in level n; the star group shows only with one star
// at least (unless disableStarGroup, which hides it always). A press stores n as the level
// to play and loads "Playing" (or loadSceneManualName, a story first) behind the menu's
// loading screen. With loadSceneManualUntilPassed the story comes first only while the
// level is not yet passed: a replay goes straight to the level.
#include <string>

#include "platform/scene/Component.h"

namespace ms {

class Text;

class MainMenu_Level : public Component {
    MS_COMPONENT(MainMenu_Level, Component)
  public:
    enum class Look { Locked, Open, Passed };

    bool loadSceneManual = false;
    std::string loadSceneManualName = "story1";
    bool loadSceneManualUntilPassed = false;
    int levelNumber = 0;
    Handle<GameObject> imgLock;
    Handle<GameObject> imgOpen;
    Handle<GameObject> imgPass;
    Handle<Text> TextLevel;
    bool disableStarGroup = false;
    Handle<GameObject> StarGroup;
    Handle<GameObject> Star1;
    Handle<GameObject> Star2;
    Handle<GameObject> Star3;

    static constexpr const char* kLevelScene = "Playing";

    // What the button shows for level n with H unlocked.
    static Look LookFor(int n, int highest, bool exists);
    Look look() const { return look_; }

    // The scene a press loads: "Playing", or the story first.
    std::string SceneToLoad() const;
    void LoadScene();

    void Start() override;
    static void Reflect(TypeBuilder<MainMenu_Level>& t);

  private:
    Look look_ = Look::Locked;
};

}  // namespace ms
