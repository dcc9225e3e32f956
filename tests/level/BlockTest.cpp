#include <gtest/gtest.h>

#include "core/ICanTakeDamage.h"
#include "level/Block.h"
#include "level/ItemType.h"
#include "level/LevelObjectsScene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

// An enemy stand-in: records the hits it takes.
class HitRecorder : public Component, public ICanTakeDamage {
    MS_COMPONENT(HitRecorder, Component)
  public:
    struct Hit {
        int damage;
        Vec2 force;
        GameObject* instigator;
    };
    std::vector<Hit> hits;
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2) override {
        hits.push_back({damage, force, instigator});
    }
};
MS_REGISTER_COMPONENT(HitRecorder)

HitRecorder* EnemyAt(test::LevelObjectsScene& level, Vec2 feet, const char* layer = "Enemies") {
    GameObject* o = level.scene().CreateGameObject("Enemy");
    o->SetLayer(Layers::NameToLayer(layer));
    o->transform().SetPosition(feet);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {0.6f, 0.8f};
    box->offset = {0, 0.4f};
    return o->AddComponent<HitRecorder>();
}

int CountCoins(Scene& s) {
    int n = 0;
    for (ItemType* i : s.FindObjectsOfType<ItemType>()) n += i->IsBeingDestroyed() ? 0 : 1;
    return n;
}

// The hero jumps into an item block from below: the coin pops out on top, the block is
// used up (its used sprite, still solid) and a second bump gives nothing.
TEST(Block, BumpedFromBelowItReleasesItsItem) {
    test::LevelObjectsScene level;
    Block* block = level.Spawn("ItemBlock", {0, 2.2f})->GetComponent<Block>();
    level.Step();
    ASSERT_EQ(CountCoins(level.scene()), 0);
    level.player()->Jump();
    ASSERT_TRUE(level.RunUntil([&] { return CountCoins(level.scene()) > 0; }, 1)) << "no coin came out";
    EXPECT_EQ(block->currentHitLeft, 0);
    EXPECT_EQ(block->gameObject().GetComponentInChildren<SpriteRenderer>()->sprite.path,
              "art/objects/item_block_used.svg");
    ItemType* coin = level.scene().FindObjectOfType<ItemType>();
    EXPECT_NEAR(coin->transform().position().x, 0, 0.01f);
    EXPECT_GT(coin->transform().position().y, 3.2f) << "on top of the block";
    level.Run(1.5f);
    level.player()->Jump();
    level.Run(1);
    EXPECT_TRUE(block->gameObject().activeInHierarchy()) << "a rocky block stays";
    EXPECT_LE(CountCoins(level.scene()), 1);
}

// Enemies standing on a bumped block die and fly up; only objects on the layer "Enemies"
// near the block's top are hit, each once.
TEST(Block, ABumpHurtsTheEnemiesStandingOnIt) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-10, 0});
    GameObject* blockObject = level.Spawn("Block", {0, 2});
    HitRecorder* onTop = EnemyAt(level, {0.1f, 3});
    HitRecorder* beside = EnemyAt(level, {2, 0});
    HitRecorder* notAnEnemy = EnemyAt(level, {-0.1f, 3}, "Item");
    level.Step();
    blockObject->GetComponent<Block>()->BoxHit();
    ASSERT_EQ(onTop->hits.size(), 1u);
    EXPECT_EQ(onTop->hits[0].damage, 10000);
    EXPECT_EQ(onTop->hits[0].force.y, 7);
    EXPECT_EQ(onTop->hits[0].instigator, blockObject);
    EXPECT_TRUE(beside->hits.empty());
    EXPECT_TRUE(notAnEnemy->hits.empty());
}

// Hits are counted one at a time: maxHit 0 counts as one, bumps while a hit is being
// handled (the rest of that frame) are ignored, every hit pops a treasure, and a
// destroyable block breaks on its last hit.
TEST(Block, HitsAreHandledOneAtATime) {
    struct Case {
        int maxHit;
        std::vector<int> bumpsPerFrame;
        int treasures;
        bool broken;
    };
    const Case cases[] = {
        {0, {1}, 1, true},
        {1, {3}, 1, true},
        {3, {2, 2}, 2, false},
        {3, {1, 1, 1}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "maxHit " << c.maxHit << ", frames " << c.bumpsPerFrame.size());
        test::LevelObjectsScene level;
        level.PlacePlayer({-10, 0});
        GameObject* o = level.Spawn("Block", {0, 2},
                                    {{"maxHit", c.maxHit}, {"Treasure", {"prefabs/level/CoinPop.json"}}});
        Handle<GameObject> handle = o;
        Block* block = o->GetComponent<Block>();
        level.Step();
        for (int bumps : c.bumpsPerFrame) {
            for (int i = 0; i < bumps; ++i)
                if (handle) block->BoxHit();
            level.Step();
        }
        EXPECT_EQ(CountCoins(level.scene()), c.treasures);
        EXPECT_EQ(!handle, c.broken);
    }
}

}  // namespace
}  // namespace ms
