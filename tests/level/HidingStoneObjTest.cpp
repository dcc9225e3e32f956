#include <gtest/gtest.h>

#include "level/HidingStoneObj.h"
#include "level/LevelObjectsScene.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

// The stone as the hide skill makes it: spawned at the player, told how long to count.
// The player is restored where the stone is at the end, also when it was moved meanwhile;
// ending early (Done) does the same at once.
TEST(HidingStoneObj, ThePlayerComesBackAtTheStone) {
    struct Case {
        const char* what;
        Vec2 movedTo;  // where the stone is put while the player hides
        bool early;
    };
    for (const Case& c : {Case{"time runs out", {2, 0}, false}, Case{"moved stone", {5, 1.5f}, false},
                          Case{"ended early", {-3, 0}, true}}) {
        SCOPED_TRACE(c.what);
        test::LevelObjectsScene level;
        level.PlacePlayer({2, 0});
        level.Step();
        GameObject* player = &level.player()->gameObject();
        GameObject* stoneObject = level.Spawn("HidingStone", {2, 0});
        Handle<GameObject> stone = stoneObject;
        auto* hiding = stoneObject->GetComponent<HidingStoneObj>();
        hiding->BeginCountingDown(1);
        level.Step();
        EXPECT_FALSE(player->activeSelf()) << "the stone takes the player out of the world";
        stoneObject->transform().SetPosition(c.movedTo);
        level.Run(0.5f);
        EXPECT_FALSE(player->activeSelf());
        EXPECT_NEAR(hiding->remaining(), 0.5f, 0.02f);
        if (c.early)
            hiding->Done();
        else
            level.Run(0.6f);
        level.Step();
        EXPECT_TRUE(player->activeSelf());
        EXPECT_FALSE(stone) << "the stone is gone";
        EXPECT_NEAR(player->transform().position().x, c.movedTo.x, 0.05f);
        EXPECT_EQ(level.probe()->calls, std::vector<std::string>{"SkillHidingEnd"});
    }
}

}  // namespace
}  // namespace ms
