#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "level/Block.h"
#include "level/LevelObjectsScene.h"
#include "level/RespawnObjGuard.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

GameObject* FindActive(Scene& s, const std::string& name) {
    for (GameObject* o : s.objects())
        if (o->name() == name && o->activeInHierarchy() && !o->IsBeingDestroyed()) return o;
    return nullptr;
}

// A block used up (a brick broken, an item block emptied) before the player died is whole
// again after the continue; the fresh holder guards itself, so it comes back after the
// next continue too.
TEST(RespawnObjGuard, ALevelPieceIsBackInItsFirstStateAfterAContinue) {
    struct Case {
        const char* prefab;
        const char* firstSprite;
    };
    for (const Case& c : {Case{"Block", "art/objects/breakable_whole.svg"},
                          Case{"ItemBlock", "art/objects/item_block_full.svg"}}) {
        SCOPED_TRACE(c.prefab);
        test::LevelObjectsScene level;
        level.PlacePlayer({-10, 0});
        GameObject* original = level.Spawn(std::string("Respawning") + c.prefab, {3, 2});
        level.Step();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            GameObject* block = FindActive(level.scene(), c.prefab);
            ASSERT_NE(block, nullptr);
            if (round == 0) EXPECT_EQ(block->transform().parent(), &original->transform());
            block->GetComponent<Block>()->BoxHit();
            level.Step(2);
            level.game().GameOver(false);
            ASSERT_EQ(level.game().State, GameManager::GameState::Waiting);
            level.game().Continue();
            level.Step();
            GameObject* back = FindActive(level.scene(), c.prefab);
            ASSERT_NE(back, nullptr) << "the piece is back";
            EXPECT_NE(back, block);
            EXPECT_NEAR(back->transform().position().x, 3, 1e-5f);
            EXPECT_NEAR(back->transform().position().y, 2, 1e-5f);
            level.Step();
            EXPECT_EQ(back->GetComponent<Block>()->currentHitLeft, 1);
            EXPECT_EQ(back->GetComponentInChildren<SpriteRenderer>()->sprite.path, c.firstSprite);
            level.Run(2);  // play resumes 1.5 s after the continue
        }
    }
}

// The copy sleeps until it is needed: nothing of it runs or collides before the continue.
TEST(RespawnObjGuard, TheCopyStaysInactiveUntilTheContinue) {
    test::LevelObjectsScene level;
    GameObject* holder = level.Spawn("RespawningBlock", {3, 2});
    level.Step();
    auto* guard = holder->GetComponent<RespawnObjGuard>();
    ASSERT_TRUE(guard->objCopy);
    GameObject* copy = guard->objCopy.Get();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), holder->transform().parent());
    Block* piece = copy->GetComponentInChildren<Block>(true);
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(piece->HasStarted());
    level.Run(1);
    EXPECT_FALSE(copy->activeSelf());
}

}  // namespace
}  // namespace ms
