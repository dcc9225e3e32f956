/*
 * Checks which level object LevelManager spawns and what follows for the player. The choice
 * depends on whether a DefaultValue component is in the scene, on GlobalValue::levelPlaying and on
 * testLevelMap, so each test arranges these before the manager wakes. Data folder, resource cache
 * and level number are shared by the whole process, and the fixture puts them back after each
 * test.
 */
#include <gtest/gtest.h>

#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelFixture.h"
#include "core/LevelManager.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

// Levels come from tests/data/resources: "Level Map 7" exists, every other number does not.
class LevelManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Paths::DataDir();
        Paths::SetDataDir(MOONSTEP_TEST_DATA);
        // Clears templates cached from the previous data folder, so that lookups go to the test
        // folder; TearDown clears again so that test levels do not leak into later tests.
        Resources::ClearCache();
    }
    void TearDown() override {
        GlobalValue::levelPlaying = -1;
        Paths::SetDataDir(saved_);
        Resources::ClearCache();
    }
    std::filesystem::path saved_;
};

TEST_F(LevelManagerTest, BuildsTheNumberedLevelOnlyWhenStartedFromBoot) {
    PrefabRef testMap;
    // Built in memory from JSON, so this map needs no file in the test data.
    testMap.prefab =
        std::make_shared<Prefab>("prefabs/test/TestMap.json", nlohmann::json{{"name", "Test Map"}});
    struct Case {
        const char* what;
        bool bootDefaults;
        int level;
        bool withTestMap;
        const char* spawned;  // name of the level object, or null
        const char* says;     // a log line that must be there, or null
    };
    // The third case keeps number 7, whose template exists, and still expects the test map:
    // without a DefaultValue the number is not used.
    const std::vector<Case> cases = {
        {"numbered level found", true, 7, true, "Level Map 7", nullptr},
        {"numbered level missing", true, 99, true, nullptr,
         "no level template 'LevelMap/Final Level/Level Map 99'"},
        {"scene opened on its own", false, 7, true, "Test Map", nullptr},
        {"on its own without a test map", false, 7, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case keeps the Defaults object of one case out of the next.
        test::TestEngine engine;
        if (c.bootDefaults) engine.scene().CreateGameObject("Defaults")->AddComponent<DefaultValue>();
        GlobalValue::levelPlaying = c.level;
        LogCapture log;
        GameObject* o = engine.scene().CreateGameObject("LevelManager");
        // Kept inactive until testLevelMap is set, because the level is spawned during
        // SetActive(true); the checks below run without a single frame.
        o->SetActive(false);
        LevelManager* manager = o->AddComponent<LevelManager>();
        if (c.withTestMap) manager->testLevelMap = testMap;
        o->SetActive(true);
        EXPECT_EQ(LevelManager::Instance.Get(), manager);
        GameObject* level = manager->spawnedLevel();
        if (!c.spawned) {
            EXPECT_EQ(level, nullptr);
        } else {
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->name(), c.spawned);
            EXPECT_EQ(level->transform().position(), (Vec2{0, 0}));
        }
        if (c.says) {
            EXPECT_TRUE(log.Contains(c.says));
        }
        // Holds for the missing level too: its log line must not be at Error level.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(LevelManagerTest, TheNumberedLevelsStartPointPlacesThePlayer) {
    test::LevelFixture level;
    level.scene().CreateGameObject("Defaults")->AddComponent<DefaultValue>();
    // Must come after the fixture is built, since its constructor resets the number to -1.
    GlobalValue::levelPlaying = 7;
    level.scene().CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    // 36 frames, still inside the 2 s opening: by then the player has moved from the fixture's
    // (3,4) to the level's start point, and the checkpoint with him.
    level.Run(0.6f);
    EXPECT_EQ(level.player()->transform().position(), (Vec2{4, 1}));
    EXPECT_EQ(level.game().currentCheckpoint, (Vec2{4, 1}));
}

TEST_F(LevelManagerTest, TheResourceNameJoinsTheNumber) {
    EXPECT_EQ(LevelManager::LevelResourceName(7), "LevelMap/Final Level/Level Map 7");
    EXPECT_EQ(LevelManager::LevelResourceName(12), "LevelMap/Final Level/Level Map 12");
}

}  // namespace
}  // namespace ms
