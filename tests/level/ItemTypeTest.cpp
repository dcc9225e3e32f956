#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "level/ItemType.h"
#include "level/LevelObjectsScene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

// Rewards by kind, through the player's own contact: the hero walks into the pickup.
TEST(ItemType, EachKindGivesItsRewardOnceWhenThePlayerWalksIntoIt) {
    struct Case {
        const char* prefab;
        int amount;
        int coins;        // change of the saved coins
        int storedDarts;  // change of the stored dart stock
        const char* playerCall;
    };
    const Case cases[] = {
        {"Coin", 5, 5, 0, nullptr},
        {"DartPack", 2, 0, 2, nullptr},
        {"Heart", 1, 0, 0, "GiveHealth(1)"},
        {"TripleDart", 1, 0, 0, "SetTripleDarts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        test::LevelObjectsScene level;
        GlobalValue::SetBullets(0);
        const int coins = GlobalValue::SavedCoins();
        GameObject* item = level.Spawn(c.prefab, {2, 0.5f}, {{"amount", c.amount}});
        ASSERT_NE(item, nullptr);
        Handle<GameObject> handle = item;
        level.player()->MoveRight();
        ASSERT_TRUE(level.RunUntil([&] { return !handle; }, 2)) << "the pickup was never collected";
        EXPECT_EQ(GlobalValue::SavedCoins() - coins, c.coins);
        EXPECT_EQ(GlobalValue::GetInt("Bullets", 0), c.storedDarts);
        const auto& calls = level.probe()->calls;
        if (c.playerCall)
            EXPECT_EQ(calls, std::vector<std::string>{c.playerCall});
        else
            EXPECT_TRUE(calls.empty());
    }
}

TEST(ItemType, TwoCollectCallsInOneFrameRewardOnce) {
    test::LevelObjectsScene level;
    ItemType* coin = level.Spawn("Coin", {10, 0.5f})->GetComponent<ItemType>();
    level.Step();
    const int coins = GlobalValue::SavedCoins();
    coin->Collect();
    coin->Collect();
    EXPECT_EQ(GlobalValue::SavedCoins(), coins + 1);
}

// What is picked up is saved at once: losing the level afterwards keeps it.
TEST(ItemType, CoinsAndDartsStaySavedWhenTheLevelIsLost) {
    test::LevelObjectsScene level;
    GlobalValue::SetBullets(0);
    const int coins = GlobalValue::SavedCoins();
    level.Spawn("Coin", {1, 0.5f}, {{"amount", 7}});
    level.Spawn("DartPack", {1.6f, 0.5f}, {{"amount", 3}});
    level.player()->MoveRight();
    level.Run(1);
    level.game().GameOver(true);
    level.Run(3);
    EXPECT_EQ(level.game().State, GameManager::GameState::Dead);
    EXPECT_EQ(GlobalValue::SavedCoins(), coins + 7);
    EXPECT_EQ(GlobalValue::GetInt("Bullets", 0), 3);
}

// A pickup thrown out by a block: not collectable while rising, collectable from the top
// of its flight, gone 6 s after that when nobody takes it.
TEST(ItemType, ASpawnedPickupWaitsUntilItStopsRisingAndThenExpires) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    GameObject* o = level.Spawn("CoinPop", {10, 0.5f});
    Handle<GameObject> coin = o;
    ItemType* item = o->GetComponent<ItemType>();
    item->Init(true, {0, 8});
    level.Step();
    auto* body = o->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr) << "a pickup with gravity gets a physics body";
    int risingFrames = 0;
    while (body->velocity.y > 0 || risingFrames < 6) {
        EXPECT_FALSE(item->allowCollect) << "collectable while rising, frame " << risingFrames;
        item->Collect();
        ASSERT_TRUE(coin) << "collected while rising";
        level.Step();
        ASSERT_LT(++risingFrames, 120);
    }
    level.Step();
    EXPECT_TRUE(item->allowCollect);
    level.Run(5.8f);
    EXPECT_TRUE(coin) << "gone too early";
    level.Run(0.4f);
    EXPECT_FALSE(coin) << "an uncollected pickup vanishes 6 s after it stopped rising";
}

}  // namespace
}  // namespace ms
