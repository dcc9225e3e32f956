#include <gtest/gtest.h>

#include "core/GlobalValue.h"
#include "platform/scene/Scene.h"
#include "support/ShippedLevelCount.h"
#include "ui/GameMode.h"
#include "ui/MenuManager.h"
#include "ui/MenuTestLevel.h"

namespace ms {
namespace {

using Lines = std::vector<std::string>;
using test::AdService;
using test::MenuTestLevel;

constexpr const char* kSkip = "GamePause/Panel/SkipLevel";

// The skip-level button sits on the pause panel of the shipped menus. The menus show it
// on the level's first frame when GameMode asks for it; the button itself hides for good
// the first time the panel opens on a level with no level after it. Both decide, in that
// order, so the last level must stay without it on every pause.
TEST(SkipLevelButton, ShowsOnThePausePanelOnlyWhenAskedForAndWithANextLevel) {
    struct Case {
        const char* what;
        bool gameMode;  // a GameMode object (placed in the boot scene of the game)
        bool askedFor;  // its showPassLevelButton
        int level;
        bool shows;
    };
    const Case cases[] = {
        {"level 1, asked for", true, true, 1, true},
        {"level 1, not asked for", true, false, 1, false},
        {"level 1, no GameMode", false, false, 1, false},
        {"the last level", true, true, test::LastShippedLevel(), false},
        {"a level scene opened on its own", true, true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuTestLevel level(AdService::Rewarding);
        if (c.gameMode) {
            auto* mode = level.scene().CreateGameObject("GameMode")->AddComponent<GameMode>();
            mode->showInfor = false;
            mode->showPassLevelButton = c.askedFor;
        }
        GlobalValue::levelPlaying = c.level;
        level.RunOpening();
        for (int pause = 1; pause <= 2; ++pause) {
            SCOPED_TRACE("pause " + std::to_string(pause));
            level.Tap("GUI/Pause");
            ASSERT_EQ(level.Panels(), Lines{"GamePause"});
            GameObject* skip = level.Menu(kSkip);
            ASSERT_NE(skip, nullptr);
            EXPECT_EQ(skip->activeInHierarchy(), c.shows);
            level.Tap("GamePause/Panel/Resume");
        }
    }
}

}  // namespace
}  // namespace ms
