#include <gtest/gtest.h>

#include "level/LevelObjectsScene.h"
#include "level/Teleport.h"
#include "level/TeleportPoint.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

// A pair with its points at x = -6 (position1, "West") and x = 6 (position2, "East").
struct TeleportLevel {
    test::LevelObjectsScene level;
    Teleport* pair = nullptr;

    TeleportLevel() {
        level.PlacePlayer({0, 0});
        pair = level.Spawn("Teleport", {0, 3})->GetComponent<Teleport>();
        GameObject* west = level.Spawn("TeleportPoint", {-6, 0});
        GameObject* east = level.Spawn("TeleportPoint", {6, 0});
        west->SetName("West");
        east->SetName("East");
        west->GetComponent<TeleportPoint>()->Teleport = pair;
        east->GetComponent<TeleportPoint>()->Teleport = pair;
        pair->position1 = west;
        pair->position2 = east;
        level.Step();
    }
};

// Walking into either point sends the player to the other one, after the pair's timer.
TEST(Teleport, EnteringOnePointSendsThePlayerToTheOther) {
    struct Case {
        const char* entered;
        float direction;
        const char* destination;
    };
    for (const Case& c : {Case{"East", +1, "West"}, Case{"West", -1, "East"}}) {
        SCOPED_TRACE(c.entered);
        TeleportLevel t;
        Player* hero = t.level.player();
        c.direction > 0 ? hero->MoveRight() : hero->MoveLeft();
        ASSERT_TRUE(t.level.RunUntil([&] { return !t.level.probe()->calls.empty(); }, 4));
        EXPECT_EQ(t.level.probe()->calls,
                  std::vector<std::string>{std::string("Teleport(") + c.destination + ",1.2)"});
    }
}

// The point the player came in by decides: position1 leads to position2, anything else
// (position2, or a point elsewhere) to position1.
TEST(Teleport, OnlyPositionOneLeadsToPositionTwo) {
    struct Case {
        Vec2 from;
        const char* destination;
    };
    for (const Case& c :
         {Case{{-6, 0}, "East"}, Case{{6, 0}, "West"}, Case{{0, 0}, "West"}, Case{{-6, 0.01f}, "West"}}) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y);
        TeleportLevel t;
        t.pair->TeleportPlayer(c.from);
        EXPECT_EQ(t.level.probe()->calls,
                  std::vector<std::string>{std::string("Teleport(") + c.destination + ",1.2)"});
    }
}

// The pair as levels place it (one prefab, its points 6 units apart, each wired to the
// pair): walking into the first point sends the hero to the second, and walking into the
// second sends him back.
TEST(Teleport, TheShippedPairSendsThePlayerAcrossAndBack) {
    struct Case {
        Vec2 pairAt;
        float direction;
        const char* destination;
    };
    for (const Case& c : {Case{{2, 0}, +1, "B"}, Case{{-8, 0}, -1, "A"}}) {
        SCOPED_TRACE(c.destination);
        test::LevelObjectsScene level;
        level.PlacePlayer({0, 0});
        level.Spawn("TeleportPair", c.pairAt);
        level.Step();
        Player* hero = level.player();
        c.direction > 0 ? hero->MoveRight() : hero->MoveLeft();
        ASSERT_TRUE(level.RunUntil([&] { return !level.probe()->calls.empty(); }, 4));
        EXPECT_EQ(level.probe()->calls,
                  std::vector<std::string>{std::string("Teleport(") + c.destination + ",1.2)"});
    }
}

}  // namespace
}  // namespace ms
