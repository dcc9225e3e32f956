#include <gtest/gtest.h>

#include <memory>

#include "core/GlobalValue.h"
#include "platform/app/Engine.h"
#include "platform/app/LaunchOptions.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

// Which level the boot scene starts: the command line's, else the furthest one unlocked
// that the world has (world 1 has five).
TEST(BootLevelStarter, StartsTheAskedLevelOrGoesOnWhereTheSaveStopped) {
    struct Case {
        int commandLine;
        int highest;
        int plays;
    };
    const Case cases[] = {
        {0, 1, 1},  // a fresh save
        {0, 3, 3},
        {0, 6, 5},  // the world's last level finished: its last level again
        {2, 4, 2},
        {5, 1, 5},  // the command line is not held to the unlocks
    };
    const LaunchOptions saved = LaunchOptions::Current();
    Layers::Load(Paths::DataDir() / "project.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "--level " << c.commandLine << ", highest " << c.highest);
        test::TestEngine engine;
        engine.engine().scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
        GlobalValue::SetLevelHighest(c.highest);
        LaunchOptions o = saved;
        o.level = c.commandLine;
        LaunchOptions::SetCurrent(o);
        GlobalValue::levelPlaying = -1;
        ASSERT_TRUE(engine.engine().scenes().OpenNow(0));
        engine.Step();
        EXPECT_EQ(GlobalValue::levelPlaying, c.plays);
    }
    LaunchOptions::SetCurrent(saved);
    GlobalValue::levelPlaying = -1;
}

}  // namespace
}  // namespace ms
