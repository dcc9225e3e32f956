/*
 * Checks the saved progress values: their defaults, the rules applied on writing and reading, and
 * their survival across restarts and resets. GlobalValue is a static front to the running engine's
 * SettingsStore, so a test creates an engine first, writes through one side and reads through the
 * other to see what is stored and what the game gets. Some values, such as levelPlaying and
 * isMusic, are plain statics that outlive an engine and must be put back by hand. The last tests
 * cover two components built on the store: ResetData, which clears or unlocks progress, and
 * CharacterHolder, which looks up the saved character.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <limits>
#include <thread>

#include "core/CharacterHolder.h"
#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "core/ResetData.h"
#include "platform/app/Engine.h"
#include "platform/data/Prefab.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

SettingsStore& Store() {
    // Needs a running engine. The store is looked up on each call, because the tests replace the
    // engine and a kept reference would point at the old one's store.
    return *GlobalValue::Store();
}

// Having a DefaultValue in the scene changes what some reads return, so tests add it on purpose
// through this helper.
DefaultValue* AddDefaults(test::TestEngine& engine) {
    return engine.scene().CreateGameObject("DefaultValue")->AddComponent<DefaultValue>();
}

TEST(GlobalValue, FreshInstallReadsTheDefaults) {
    for (bool withDefaults : {false, true}) {
        SCOPED_TRACE(withDefaults ? "started from the boot scene" : "level scene on its own");
        test::TestEngine engine;
        if (withDefaults) AddDefaults(engine);
        // The coin default depends on the scene: 100 when a DefaultValue is present, 99999 without
        // one. The other values here are the same in both rounds.
        EXPECT_EQ(GlobalValue::SavedCoins(), withDefaults ? 100 : 99999);
        EXPECT_EQ(GlobalValue::SaveLives(), 6);
        EXPECT_EQ(GlobalValue::LevelHighest(), 1);
        EXPECT_EQ(GlobalValue::Bullets(), 1) << "3 stored by default, seen as one dart";
        EXPECT_EQ(GlobalValue::powerBullet(), 0);
        EXPECT_EQ(GlobalValue::storeGod(), 0);
        EXPECT_EQ(GlobalValue::Attempt(), 0);
        EXPECT_FALSE(GlobalValue::RemoveAds());
        EXPECT_FALSE(GlobalValue::isSetDefaultValue());
        EXPECT_EQ(GlobalValue::UpgradedItem("sword"), 0);
        EXPECT_EQ(GlobalValue::UpgradeItemPower("sword"), 0.f);
        EXPECT_FALSE(Store().HasKey("Coins")) << "reading writes nothing";
    }
}

// The first call copies the component's numbers into the store and sets a flag; a later call sees
// the flag and writes nothing.
TEST(GlobalValue, FirstRunDefaultsApplyOnce) {
    test::TestEngine engine;
    DefaultValue* d = AddDefaults(engine);
    d->defaultLives = 4;
    d->defaultBullet = 2;
    d->defaultPowerBullet = 5;
    d->defaultGodItem = 1;
    // The component already says 4, yet the read gives 6: its lives count takes effect when the
    // defaults are applied, not by being in the scene.
    EXPECT_EQ(GlobalValue::SaveLives(), 6);
    GlobalValue::ApplyFirstRunDefaults();
    EXPECT_TRUE(GlobalValue::isSetDefaultValue());
    EXPECT_EQ(GlobalValue::SaveLives(), 4);
    // Read from the store directly, because Bullets() would show a stock of 2 as 1.
    EXPECT_EQ(Store().GetInt("Bullets"), 2);
    EXPECT_EQ(GlobalValue::powerBullet(), 5);
    EXPECT_EQ(GlobalValue::storeGod(), 1);
    GlobalValue::SetSaveLives(1);
    GlobalValue::ApplyFirstRunDefaults();
    EXPECT_EQ(GlobalValue::SaveLives(), 1) << "a second start keeps the progress";
}

TEST(GlobalValue, FirstRunDefaultsWithUnlimitedDartsOrNoDefaults) {
    {
        // The inner block ends this engine before the next one is created, so the second half
        // starts without the first one's values.
        test::TestEngine engine;
        AddDefaults(engine)->defaultBulletMax = true;
        GlobalValue::ApplyFirstRunDefaults();
        EXPECT_EQ(Store().GetInt("Bullets"), INT_MAX);
    }
    test::TestEngine bare;
    // With no DefaultValue the first run is still marked as done, but no numbers are written, so
    // later reads keep using the built-in fallbacks.
    GlobalValue::ApplyFirstRunDefaults();
    EXPECT_TRUE(GlobalValue::isSetDefaultValue());
    EXPECT_FALSE(Store().HasKey("SaveLives"));
    EXPECT_FALSE(Store().HasKey("Bullets"));
}

TEST(GlobalValue, WriteAndReadRules) {
    // A row runs `write`, expects `stored` under `key` in the raw store, then expects `seen` from
    // the public read. Where the last two differ, the rule is applied on reading; where the stored
    // number differs from the one written, it is applied on writing.
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* key;
        int stored;
        std::function<int()> read;
        int seen;
    };
    const std::vector<Case> cases = {
        {"darts above one read as one", [] { GlobalValue::SetBullets(5); }, "Bullets", 5,
         GlobalValue::Bullets, 1},
        {"a throw from any stock stores 0",
         [] {
             // The stock of 5 is read back as 1, so one throw writes 1 - 1 = 0 and the other four
             // are gone.
             GlobalValue::SetBullets(5);
             GlobalValue::SetBullets(GlobalValue::Bullets() - 1);
         },
         "Bullets", 0, GlobalValue::Bullets, 0},
        {"negative darts read as none", [] { GlobalValue::SetBullets(-3); }, "Bullets", -3,
         GlobalValue::Bullets, 0},
        {"lives never go below 0", [] { GlobalValue::SetSaveLives(-2); }, "SaveLives", 0,
         GlobalValue::SaveLives, 0},
        {"lives store as given", [] { GlobalValue::SetSaveLives(4); }, "SaveLives", 4, GlobalValue::SaveLives,
         4},
        {"coins store unchanged", [] { GlobalValue::SetSavedCoins(-7); }, "Coins", -7,
         GlobalValue::SavedCoins, -7},
        {"true is stored as 1", [] { GlobalValue::SetRemoveAds(true); }, "RemoveAds", 1,
         [] { return int(GlobalValue::RemoveAds()); }, 1},
        {"only exactly 1 reads true", [] { Store().SetInt("RemoveAds", 2); }, "RemoveAds", 2,
         [] { return int(GlobalValue::RemoveAds()); }, 0},
        {"false is stored as 0", [] { GlobalValue::SetIsOpenRateButton(false); }, "isOpenRateButton", 0,
         [] { return int(GlobalValue::isOpenRateButton()); }, 0},
        {"the level played joins the scroll key",
         [] {
             // The key is the prefix followed by the level and the scroll number: 12 and 3 give
             // AteScroll123. The level comes from levelPlaying, so it must be set before the
             // write.
             GlobalValue::levelPlaying = 12;
             GlobalValue::SetScrollLevelAte(3);
         },
         "AteScroll123", 1, [] { return int(GlobalValue::IsScrollLevelAte(12, 3)); }, 1},
        {"scroll of another level",
         [] {
             // The level stays 12 and the read asks for scroll 2. That key was not written, so it
             // reads as not eaten.
             GlobalValue::levelPlaying = 12;
             GlobalValue::SetScrollLevelAte(3);
         },
         "AteScroll123", 1, [] { return int(GlobalValue::IsScrollLevelAte(12, 2)); }, 0},
        {"upgrade level under the item name", [] { GlobalValue::UpgradedItem("dart", 2); }, "dart", 2,
         [] { return GlobalValue::UpgradedItem("dart"); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine engine;
        // A static that a previous row may have set to 12; a new engine does not reset it.
        GlobalValue::levelPlaying = -1;
        c.write();
        // The fallback of -999 matches no expected value, so a key that was not written fails the
        // row and cannot pass as 0.
        EXPECT_EQ(Store().GetInt(c.key, -999), c.stored);
        EXPECT_EQ(c.read(), c.seen);
    }
    GlobalValue::levelPlaying = -1;
}

TEST(GlobalValue, UpgradePowerIsAFloatUnderItsOwnKey) {
    test::TestEngine engine;
    // With two arguments the function writes, with one it reads. The key is the item name with a
    // suffix, while the level sits under the bare name.
    GlobalValue::UpgradeItemPower("sword", 1.5f);
    EXPECT_EQ(Store().GetFloat("swordUpgradeItemPower"), 1.5f);
    EXPECT_EQ(GlobalValue::UpgradeItemPower("sword"), 1.5f);
    EXPECT_EQ(GlobalValue::UpgradedItem("sword"), 0) << "the level and the power are separate keys";
}

// The store is changed behind GlobalValue's back, and the next read must already show it. A kept
// copy would still return 6 after the write and 2 after the wipe.
TEST(GlobalValue, NothingIsCached) {
    test::TestEngine engine;
    EXPECT_EQ(GlobalValue::SaveLives(), 6);
    Store().SetInt("SaveLives", 2);
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
    Store().DeleteAll();
    EXPECT_EQ(GlobalValue::SaveLives(), 6);
}

TEST(GlobalValue, ProgressSurvivesARestart) {
    const auto dir = test::MakeTempDir("moonstep-progress");
    EngineOptions options;
    options.saveDir = dir;
    {
        // The first engine must be gone before the second opens the same folder; the values can
        // then have come from nowhere but the saved files.
        Engine run(options);
        GlobalValue::SetLevelHighest(5);
        // The write raises -1 to 0, so the second run finds 0.
        GlobalValue::SetSaveLives(-1);
    }
    {
        Engine next(options);
        EXPECT_EQ(GlobalValue::LevelHighest(), 5);
        EXPECT_EQ(GlobalValue::SaveLives(), 0);
    }
    std::filesystem::remove_all(dir);
}

// The volume choices are saved, unlike the sound and music switches; a stored value out
// of range (edited by hand) reads clamped and a write is clamped before it is stored.
TEST(GlobalValue, VolumeChoicesSurviveARestartWithinRange) {
    const auto dir = test::MakeTempDir("moonstep-volumes");
    EngineOptions options;
    options.saveDir = dir;
    {
        Engine run(options);
        EXPECT_EQ(GlobalValue::musicVolume(), 1.f) << "a fresh install plays at full volume";
        EXPECT_EQ(GlobalValue::sfxVolume(), 1.f);
        GlobalValue::SetMusicVolume(0.35f);
        GlobalValue::SetSfxVolume(-2.f);
        // Changed together with the volumes but kept in a static and not in the store.
        GlobalValue::isMusic = false;
    }
    GlobalValue::isMusic = true;  // a new run starts with the switches on
    {
        Engine next(options);
        EXPECT_EQ(GlobalValue::musicVolume(), 0.35f);
        EXPECT_EQ(GlobalValue::sfxVolume(), 0.f) << "stored clamped";
        // Writing to the store directly skips the clamp in the setters, as a hand-edited file
        // would. On reading, 7 comes back as 1. NaN fails every ordered comparison, so a plain
        // range check would not catch it.
        Store().SetFloat("musicVolume", 7.f);
        Store().SetFloat("sfxVolume", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(GlobalValue::musicVolume(), 1.f);
        EXPECT_EQ(GlobalValue::sfxVolume(), 1.f) << "a damaged value reads as the default";
    }
    std::filesystem::remove_all(dir);
}

// Points the process-wide data folder at the test data and restores it afterwards, so later tests
// find the shipped files again.
class ResetDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reload needs the active scene registered; a tiny empty scene serves.
        saved_ = Paths::DataDir();
        Paths::SetDataDir(MOONSTEP_TEST_DATA);
    }
    void TearDown() override { Paths::SetDataDir(saved_); }
    std::filesystem::path saved_;
};

// Both ad settings are tried, since the reset has to carry over the value it finds and not simply
// write true.
TEST_F(ResetDataTest, ResetKeepsAdRemovalAndClearsTheRest) {
    for (bool adsRemoved : {true, false}) {
        SCOPED_TRACE(adsRemoved ? "ads bought away" : "ads on");
        test::TestEngine engine;
        engine.engine().scenes().SetRegistry({{"Test", "core/EmptyScene.json"}});
        ResetData* reset = engine.scene().CreateGameObject("Settings")->AddComponent<ResetData>();
        GlobalValue::SetRemoveAds(adsRemoved);
        GlobalValue::SetSavedCoins(5);
        GlobalValue::SetLevelHighest(8);
        GlobalValue::SetScrollLevelAte(1);
        reset->Reset();
        // The store is checked right after the call, before a frame has run, so the wipe does not
        // wait for the scene reload.
        EXPECT_EQ(GlobalValue::RemoveAds(), adsRemoved);
        EXPECT_FALSE(Store().HasKey("Coins"));
        EXPECT_EQ(GlobalValue::LevelHighest(), 1);
        // Both this read and the write above take the level from levelPlaying, so they look at the
        // same key.
        EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1));
        // A background load switches once its worker has read the file; the bound is a
        // safety net, not a measurement.
        for (int i = 0; i < 500 && engine.engine().scenes().switches() == 0; ++i) {
            // The switch happens inside a step, and the pause gives the worker time between steps.
            // The loop ends at the first switch and gives up after 500 rounds, at least a second
            // of waiting.
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(engine.engine().scenes().switches(), 1) << "the active scene was reloaded";
    }
}

TEST_F(ResetDataTest, UnlockAllOpensEveryWorldAndLevel) {
    test::TestEngine engine;
    engine.engine().scenes().SetRegistry({{"Test", "core/EmptyScene.json"}});
    ResetData* reset = engine.scene().CreateGameObject("Settings")->AddComponent<ResetData>();
    reset->UnlockAll();
    // The fallback of 1 differs from the expected value, so a key left unwritten would fail here.
    EXPECT_EQ(Store().GetInt(GlobalValue::WorldReached, 1), INT_MAX);
    EXPECT_EQ(GlobalValue::LevelHighest(), 9999);
}

// The saved number is computed from the template's path, so it can be matched against the listed
// templates after a restart. A number matching none of them leaves CharacterPicked unset.
TEST(CharacterHolder, PicksTheSavedTemplateByItsStableIdentity) {
    const std::string hero2 = "prefabs/core/Hero2.json";
    struct Case {
        const char* what;
        int saved;
        bool picked;
    };
    const std::vector<Case> cases = {
        {"the identity of a listed template", Prefab::IdentityOf(hero2), true},
        {"nothing saved", 0, false},
        {"a template no longer listed", Prefab::IdentityOf("prefabs/core/Gone.json"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine engine;
        // Must be stored before the holder wakes, because that is when it makes its choice.
        Store().SetInt(GlobalValue::ChoosenCharacterInstanceID, c.saved);
        GameObject* o = engine.scene().CreateGameObject("Holder");
        o->SetActive(false);  // fields first, then it wakes, as loading does
        auto* holder = o->AddComponent<CharacterHolder>();
        for (const char* path : {"prefabs/core/Hero1.json", "prefabs/core/Hero2.json"}) {
            PrefabRef ref;
            ref.prefab = std::make_shared<Prefab>(path, nlohmann::json{{"name", path}});
            holder->Characters.push_back(ref);
        }
        // No frame runs between this and the checks, so setting the instance and picking the
        // character both happen while the object is being activated.
        o->SetActive(true);
        EXPECT_EQ(CharacterHolder::Instance.Get(), holder);
        EXPECT_EQ(holder->CharacterPicked.IsSet(), c.picked);
        if (c.picked) {
            EXPECT_EQ(holder->CharacterPicked.describe(), hero2);
        }
        EXPECT_TRUE(o->dontDestroyOnLoad());
    }
}

// The first holder stays the instance. The second is gone from the scene after the next step,
// which is why one frame runs before the checks.
TEST(CharacterHolder, ASecondHolderRemovesItself) {
    test::TestEngine engine;
    auto* first = engine.scene().CreateGameObject("A")->AddComponent<CharacterHolder>();
    GameObject* second = engine.scene().CreateGameObject("B");
    second->AddComponent<CharacterHolder>();
    engine.Step();
    EXPECT_EQ(CharacterHolder::Instance.Get(), first);
    EXPECT_EQ(engine.scene().Find("B"), nullptr);
}

}  // namespace
}  // namespace ms
