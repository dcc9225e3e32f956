#include <gtest/gtest.h>

#include "core/GlobalValue.h"
#include "platform/app/Engine.h"
#include "platform/app/LaunchOptions.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

// Where the shipped start goes: --level N straight into level N once the gate lets the
// player in, whatever the save has unlocked; without it the gate opens the splash, which
// leads on to the main menu.
TEST(BootLevelStarter, TheCommandLineLevelSkipsTheMenuAndNothingElseDoes) {
    struct Case {
        int commandLine;
        int highest;
        const char* scene;  // after the frames that reach a level
        int plays;
    };
    const Case cases[] = {
        {-1, 1, "Splash", -1},  // a fresh save: the menu comes after the splash
        {0, 3, "Splash", -1},
        {2, 4, "Playing", 2},
        {5, 1, "Playing", 5},  // the command line is not held to the unlocks
    };
    const LaunchOptions saved = LaunchOptions::Current();
    Layers::Load(Paths::DataDir() / "project.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "--level " << c.commandLine << ", highest " << c.highest);
        test::TestEngine engine;
        engine.engine().scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
        engine.UseScriptedServices();
        GlobalValue::SetLevelHighest(c.highest);
        LaunchOptions o = saved;
        o.level = c.commandLine;
        LaunchOptions::SetCurrent(o);
        GlobalValue::levelPlaying = -1;
        ASSERT_TRUE(engine.engine().scenes().OpenNow(0));
        engine.Step(test::TestEngine::kFramesToLevel);
        EXPECT_EQ(engine.scene().name(), c.scene);
        EXPECT_EQ(GlobalValue::levelPlaying, c.plays);
    }
    LaunchOptions::SetCurrent(saved);
    GlobalValue::levelPlaying = -1;
}

}  // namespace
}  // namespace ms
