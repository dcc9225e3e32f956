#include <gtest/gtest.h>

#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "level/LevelObjectsScene.h"
#include "level/ScrollItem.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "ui/Menu_GUI.h"

namespace ms {
namespace {

constexpr int kLevel = 3;

struct ScrollLevel {
    test::LevelObjectsScene level{test::LevelObjectsScene::Options{.startPlay = false}};
    Menu_GUI* hud = nullptr;

    explicit ScrollLevel(bool withDefaults) {
        GlobalValue::levelPlaying = kLevel;
        if (withDefaults) level.scene().CreateGameObject("DefaultValue")->AddComponent<DefaultValue>();
        hud = level.scene().CreateGameObject("HUD")->AddComponent<Menu_GUI>();
    }
    ~ScrollLevel() { GlobalValue::levelPlaying = -1; }
    GameObject* Place(int id, Vec2 at) { return level.Spawn("ScrollItem", at, {{"ID", id}}); }
    // The HUD's scroll icons, "1" to "3" for the ones shown as collected.
    std::string Marked() const {
        return std::string(hud->isScroll1Collected ? "1" : "") + (hud->isScroll2Colltected ? "2" : "") +
               (hud->isScroll3Collected ? "3" : "");
    }
};

// Taken once per level: counted, marked for this level and scroll, shown on the HUD and
// paid out (100 coins and a life) at once; a second touch changes nothing. On the next
// play of the level the scroll is gone when play starts and the HUD shows it taken.
TEST(ScrollItem, IsTakenOncePerLevelAndRemembered) {
    int coins = 0, lives = 0;
    {
        ScrollLevel s(true);
        Handle<GameObject> scroll = s.Place(2, {1.5f, 0.3f});
        s.level.game().StartGame();
        coins = GlobalValue::SavedCoins();
        lives = GlobalValue::SaveLives();
        s.level.player()->MoveRight();
        ASSERT_TRUE(s.level.RunUntil([&] { return !scroll; }, 2));
        EXPECT_EQ(GlobalValue::Scroll(), 1);
        EXPECT_TRUE(GlobalValue::IsScrollLevelAte(kLevel, 2)) << "what the finish panel reads";
        EXPECT_FALSE(GlobalValue::IsScrollLevelAte(kLevel, 1));
        EXPECT_FALSE(GlobalValue::IsScrollLevelAte(kLevel + 1, 2));
        EXPECT_EQ(GlobalValue::SavedCoins(), coins + 100);
        EXPECT_EQ(GlobalValue::SaveLives(), lives + 1);
        EXPECT_EQ(s.Marked(), "2");

        // The same level again, in the same save and a fresh HUD: scroll 2 is gone at once
        // and shown taken, scroll 1 stays.
        s.level.scene().Destroy(&s.hud->gameObject());
        s.level.Step();
        s.hud = s.level.scene().CreateGameObject("HUD")->AddComponent<Menu_GUI>();
        Handle<GameObject> again = s.Place(2, {6, 0.3f});
        Handle<GameObject> other = s.Place(1, {8, 0.3f});
        s.level.game().StartGame();  // the IPlay of the next play of the level
        s.level.Step();
        EXPECT_FALSE(again);
        EXPECT_TRUE(other);
        EXPECT_EQ(s.Marked(), "2");
        EXPECT_EQ(GlobalValue::Scroll(), 1);
        EXPECT_EQ(GlobalValue::SavedCoins(), coins + 100) << "nothing paid for the scroll taken before";
    }
}

TEST(ScrollItem, TwoCollectCallsPayOnce) {
    ScrollLevel s(true);
    auto* scroll = s.Place(1, {10, 0.3f})->GetComponent<ScrollItem>();
    s.level.game().StartGame();
    const int coins = GlobalValue::SavedCoins();
    scroll->Collect();
    scroll->Collect();
    EXPECT_EQ(GlobalValue::SavedCoins(), coins + 100);
    EXPECT_EQ(GlobalValue::Scroll(), 1);
    EXPECT_EQ(s.Marked(), "1");
}

// A level scene opened on its own (no DefaultValue): the scroll pays and animates on the
// HUD but nothing is remembered.
TEST(ScrollItem, WithoutDefaultValuesItPaysButIsNotRemembered) {
    ScrollLevel s(false);
    auto* scroll = s.Place(3, {10, 0.3f})->GetComponent<ScrollItem>();
    s.level.game().StartGame();
    const int coins = GlobalValue::SavedCoins();
    const int lives = GlobalValue::SaveLives();
    scroll->Collect();
    EXPECT_EQ(GlobalValue::SavedCoins(), coins + 100);
    EXPECT_EQ(GlobalValue::SaveLives(), lives + 1);
    EXPECT_EQ(s.Marked(), "3");
    EXPECT_EQ(GlobalValue::Scroll(), 0);
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(kLevel, 3));
}

}  // namespace
}  // namespace ms
