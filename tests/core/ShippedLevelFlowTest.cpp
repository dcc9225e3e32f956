#include <gtest/gtest.h>

#include <filesystem>

#include "audio/SoundManager.h"
#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "core/SpawnSystemHelper.h"
#include "platform/app/LaunchOptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

// The shipped boot and level scenes, run as the game runs them.
class ShippedLevelFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        Layers::Load(Paths::DataDir() / "project.json");
        engine.engine().scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
    }
    void TearDown() override {
        LaunchOptions::SetCurrent(saved_);
        GlobalValue::levelPlaying = -1;
    }
    void Boot(int level) {
        LaunchOptions o = saved_;
        o.level = level;
        LaunchOptions::SetCurrent(o);
        engine.UseScriptedServices();
        ASSERT_TRUE(engine.engine().scenes().OpenNow(0));
        EXPECT_EQ(engine.scene().name(), "Boot");
    }
    // Frames of the level scene until `seconds` after its first frame.
    void RunLevel(float seconds) {
        engine.Step(test::TestEngine::kFramesToLevel);
        engine.Step(static_cast<int>(seconds * 60));
    }

    LaunchOptions saved_ = LaunchOptions::Current();
    test::TestEngine engine;
};

TEST_F(ShippedLevelFlow, LevelOneFromTheStartSceneBeginsPlayAtTwoSeconds) {
    LogCapture log;
    Boot(1);
    RunLevel(1.9f);
    EXPECT_EQ(engine.scene().name(), "Playing");
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_EQ(GameManager::Instance->State, GameManager::GameState::Menu);
    ASSERT_TRUE(DefaultValue::Instance) << "carried over from the boot scene";
    EXPECT_EQ(&DefaultValue::Instance->scene(), &engine.scene());
    ASSERT_TRUE(LevelManager::Instance);
    ASSERT_NE(LevelManager::Instance->spawnedLevel(), nullptr);
    EXPECT_EQ(LevelManager::Instance->spawnedLevel()->name(), "Level Map 1");
    EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded());

    // The level's start sound is the level scene's own (the menu's jingle is not there).
    const AudioClipRef& start = SoundManager::Instance->beginSoundInMainMenu;
    ASSERT_FALSE(start.empty()) << "the level starts in silence";
    EXPECT_GT(start.length(), 0.2f) << start.path;

    RunLevel(0.2f);
    EXPECT_EQ(GameManager::Instance->State, GameManager::GameState::Playing);
    AudioSource* music = SoundManager::Instance->musicAudio();
    EXPECT_EQ(music->clip.path, "sound/music/world1_a.wav");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(GlobalValue::SavedCoins(), 100) << "a fresh save reads the boot scene's coin default";
}

TEST_F(ShippedLevelFlow, TheLevelNumberComesFromTheCommandLine) {
    // A number past the game's thirty levels, so no map ever ships for it.
    LogCapture log;
    Boot(31);
    RunLevel(2.1f);
    EXPECT_EQ(GlobalValue::levelPlaying, 31);
    EXPECT_TRUE(log.Contains("no level template 'LevelMap/Final Level/Level Map 31'"));
    // Without a map the hero has no ground and falls out of the level; the music is still
    // the one of its number (past the last clip, the last one).
    EXPECT_EQ(SoundManager::Instance->musicAudio()->clip.path, "sound/music/world1_c.wav");
}

// Every template of these folders loads and copies cleanly, and the level pool registers
// every effect and text template (an unregistered one would only give errors in play).
TEST_F(ShippedLevelFlow, SpinePrefabsLoadAndThePoolRegistersEveryCoreTemplate) {
    Boot(1);
    RunLevel(0.1f);
    SpawnSystemHelper* pool = SpawnSystemHelper::instance.Get();
    ASSERT_NE(pool, nullptr);
    for (const char* folder : {"prefabs/core", "prefabs/audio"}) {
        for (const auto& entry : std::filesystem::directory_iterator(Paths::DataDir() / folder)) {
            const std::string path = std::string(folder) + "/" + entry.path().filename().string();
            SCOPED_TRACE(path);
            LogCapture log;
            auto prefab = Resources::LoadPrefab(path);
            ASSERT_NE(prefab, nullptr);
            GameObject* copy = Instantiate(engine.scene(), *prefab, {0, -50});
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
            engine.scene().Destroy(copy);
            if (std::string(folder) == "prefabs/core") {
                EXPECT_EQ(pool->instantiatedObjects.count(prefab->identity()), 1u)
                    << "not in the pool of Playing";
            }
        }
    }
}

}  // namespace
}  // namespace ms
