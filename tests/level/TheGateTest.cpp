#include <gtest/gtest.h>

#include "core/FloatingTextManager.h"
#include "core/GameManager.h"
#include "core/SpawnSystemHelper.h"
#include "level/LevelObjectsScene.h"
#include "level/TheGate.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

// A gate at x = 0 with the hero 3 units to its left. Floating texts come from a pool big
// enough that its cursor counts every text shown.
struct GateLevel {
    test::LevelObjectsScene level;
    TheGate* gate = nullptr;
    int textsBefore = 0;

    explicit GateLevel(bool locked) {
        level.PlacePlayer({-3, 0});
        SpawnSystemHelper::PreloadObject(FloatingTextManager::Instance->FloatingText, 60);
        gate = level.Spawn("TheGate", {0, 0}, {{"isLocked", locked}})->GetComponent<TheGate>();
        level.Step();
        textsBefore = TextsShown();
    }
    int TextsShown() const {
        const SpawnSystemHelper* pool = SpawnSystemHelper::instance.Get();
        const int id = FloatingTextManager::Instance->FloatingText.identity();
        auto it = pool->poolCursors.find(id);
        return it == pool->poolCursors.end() ? 0 : it->second;
    }
    int Messages() const { return TextsShown() - textsBefore; }
    float DoorY() const { return gate->gate->transform().position().y; }
    void Walk(float direction, float seconds) {
        Player* p = level.player();
        direction > 0 ? p->MoveRight() : p->MoveLeft();
        level.Run(seconds);
        p->StopMove();
    }
};

// Without the key the gate says so once per approach: standing at it says nothing more;
// leaving its radius and coming back says it again.
TEST(TheGate, ALockedGateSaysItsLockMessageOncePerApproach) {
    GateLevel g(true);
    g.Walk(+1, 1.5f);  // into the closed door
    g.level.Run(2);
    EXPECT_EQ(g.Messages(), 1);
    EXPECT_TRUE(g.gate->buttonTrigger->activeSelf()) << "the prompt shows while the player waits";
    g.Walk(-1, 1);
    g.level.Run(0.5f);
    EXPECT_EQ(g.Messages(), 1);
    EXPECT_FALSE(g.gate->buttonTrigger->activeSelf());
    g.Walk(+1, 1.5f);
    g.level.Run(1);
    EXPECT_EQ(g.Messages(), 2);
    EXPECT_NEAR(g.DoorY(), 0, 1e-4f) << "still shut";
    EXPECT_LT(g.level.player()->transform().position().x, -0.25f) << "the door holds the player back";
}

// Opening, by lock state and key: the key is used only by a locked gate; the door starts
// moving 1 s after the player arrives and rises 3 units at 2 units per second.
TEST(TheGate, OpensForTheKeyOrWhenUnlocked) {
    struct Case {
        bool locked;
        bool key;
        bool opens;
        bool keyAfter;
    };
    for (const Case& c : {Case{true, true, true, false}, Case{false, false, true, false},
                          Case{false, true, true, true}, Case{true, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "locked " << c.locked << ", key " << c.key);
        GateLevel g(c.locked);
        g.level.game().SetIsHasKey(c.key);
        Player* hero = g.level.player();
        hero->MoveRight();
        // Within checkingRadius (0.9) of the gate: the box's right edge is 0.3 right of its middle.
        ASSERT_TRUE(g.level.RunUntil([&] { return hero->transform().position().x > -1.2f; }, 2));
        g.level.Run(0.95f);  // the gate looks every 0.1 s, then waits 1 s
        hero->StopMove();
        EXPECT_EQ(g.level.game().isHasKey(), c.keyAfter);
        EXPECT_NEAR(g.DoorY(), 0, 1e-4f) << "the door waits 1 s";
        g.level.Run(1.75f);
        EXPECT_NEAR(g.DoorY(), c.opens ? 3.f : 0.f, 1e-3f);
        EXPECT_EQ(g.gate->isLocked, c.locked && !c.opens);
        if (c.opens) {
            g.Walk(+1, 1.5f);
            EXPECT_GT(g.level.player()->transform().position().x, 1) << "walks through the open gate";
        }
    }
}

}  // namespace
}  // namespace ms
