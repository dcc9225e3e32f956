#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "level/BrokenTreasure.h"
#include "level/LevelObjectsScene.h"
#include "level/Magnet.h"
#include "level/Star.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

// The power-ups the hero runs into, and what each asks of the hero or the saved progress.
TEST(Pickups, PowerUpsAskThePlayerForTheirEffect) {
    struct Case {
        const char* prefab;
        nlohmann::json overrides;
        std::vector<std::string> calls;
        int godItems;  // change of the saved god-item stock
    };
    const Case cases[] = {
        {"SpeedItem", {}, {"SpeedBoost(1.5,10,1)"}, 0},
        {"SpeedItem", {{"mulSpeed", 2}, {"time", 4}, {"allowShadowEffect", false}}, {"SpeedBoost(2,4,0)"}, 0},
        {"GodItemProp", {}, {"InitGodmode"}, 0},
        {"GodItemProp", {{"useImmediately", false}}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prefab << " " << c.overrides.dump());
        test::LevelObjectsScene level;
        const int god = GlobalValue::storeGod();
        Handle<GameObject> item = level.Spawn(c.prefab, {2, 0.5f}, c.overrides);
        level.player()->MoveRight();
        ASSERT_TRUE(level.RunUntil([&] { return !item; }, 2));
        level.Run(0.5f);
        EXPECT_EQ(level.probe()->calls, c.calls);
        EXPECT_EQ(GlobalValue::storeGod() - god, c.godItems);
    }
}

// The key is the player's alone: a crate sliding into it leaves it, the hero takes it.
TEST(Pickups, OnlyThePlayerTakesTheKey) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-6, 0});
    Handle<GameObject> key = level.Spawn("KeyItem", {3, 0.5f});
    GameObject* crate = level.Spawn("Crate", {3, 1.5f});
    level.Run(1);
    EXPECT_TRUE(key) << "the crate fell onto the key";
    EXPECT_FALSE(level.game().isHasKey());
    crate->SetActive(false);
    level.player()->MoveRight();
    ASSERT_TRUE(level.RunUntil([&] { return !key; }, 4));
    EXPECT_TRUE(level.game().isHasKey());
}

// While the magnet works, every frame a coin spends in its area adds a pull, so the coin
// speeds up towards the player; a second magnet restarts the full time.
TEST(Pickups, TheMagnetPullsCoinsFasterAndFaster) {
    test::LevelObjectsScene level;
    level.PlacePlayer({0, 0});
    Magnet* magnet = level.Spawn("Magnet", {20, 0})->GetComponent<Magnet>();
    level.Step();
    ASSERT_EQ(magnet->transform().parent(), &level.player()->transform()) << "the magnet rides on the player";
    Handle<GameObject> coin = level.Spawn("Coin", {2.8f, 0.65f});
    level.Run(0.5f);
    EXPECT_NEAR(coin->transform().position().x, 2.8f, 1e-5f) << "an idle magnet pulls nothing";
    magnet->ActiveMagnet(1);
    level.Step(5);
    const float after5 = coin->transform().position().x;
    level.Step(5);
    const float after10 = coin->transform().position().x;
    EXPECT_GT(2.8f - after5, 0.f);
    EXPECT_GT(after5 - after10, 2 * (2.8f - after5)) << "the pull grows";
    EXPECT_GE(coin->GetComponents<Star>().size(), 10u);
    EXPECT_TRUE(level.RunUntil([&] { return !coin; }, 0.5f)) << "pulled in and collected";

    level.Run(1);
    ASSERT_FALSE(magnet->isWorking);
    magnet->ActiveMagnet(1);
    level.Run(0.8f);
    magnet->ActiveMagnet(1);
    level.Run(0.6f);
    EXPECT_TRUE(magnet->isWorking) << "restarted for the full second";
    EXPECT_TRUE(magnet->icon->activeSelf());
    level.Run(0.5f);
    EXPECT_FALSE(magnet->isWorking);
    EXPECT_FALSE(magnet->icon->activeSelf());
}

TEST(Pickups, TheMagnetItemSetsTheMagnetWorking) {
    test::LevelObjectsScene level;
    Magnet* magnet = level.Spawn("Magnet", {0, 0})->GetComponent<Magnet>();
    Handle<GameObject> item = level.Spawn("MagnetItem", {2, 0.5f}, {{"timeUse", 3}});
    level.player()->MoveRight();
    ASSERT_TRUE(level.RunUntil([&] { return !item; }, 2));
    EXPECT_TRUE(magnet->isWorking);
    level.Run(3.1f);
    EXPECT_FALSE(magnet->isWorking);
}

// A treasure chest opens once, whatever hits it; bumped from below it also stops the jump.
TEST(Pickups, ATreasureChestOpensOnce) {
    test::LevelObjectsScene level;
    GameObject* chest = level.Spawn("TreasureChest", {3, 0});
    auto* treasure = chest->GetComponent<BrokenTreasure>();
    level.Step();
    level.player()->velocity.y = 5;
    treasure->BoxHit();
    EXPECT_TRUE(treasure->isWorked);
    EXPECT_EQ(level.player()->velocity.y, 0) << "the jump stops at the box";
    EXPECT_FALSE(chest->GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(chest->GetComponent<SpriteRenderer>()->sprite.path, "art/objects/chest_open.svg");
    const int voices = test::LevelObjectsScene::PlayingVoices();
    treasure->TakeDamage(10, {}, nullptr, {});
    EXPECT_EQ(test::LevelObjectsScene::PlayingVoices(), voices) << "opened once: no second sound";
    level.Step();
    EXPECT_TRUE(chest->activeInHierarchy()) << "a ChangeSprite box stays";
}

}  // namespace
}  // namespace ms
