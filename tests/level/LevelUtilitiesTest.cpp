/*
 * Checks small level mechanisms one at a time, on real frames and mostly with the shipped hero's
 * own movement. Each test builds a fresh LevelObjectsScene, puts the object under test in it,
 * brings the hero near by placing or walking it, and then reads the component's state. Frames have
 * to run between a move and its check, because the components notice the hero while the engine
 * steps. Raised button events and direct hits are different: their effect is read straight after
 * the call.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "input/ControllerInput.h"
#include "level/ButtonActivated.h"
#include "level/DarkRoomTrigger.h"
#include "level/HidingGroundZone.h"
#include "level/LevelObjectsScene.h"
#include "level/PlayerContactRelay.h"
#include "level/RayCastCheckCollision.h"
#include "level/SetActiveObjInRange.h"
#include "level/TriggerObstacles.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

// Springs push every frame the player stands on them: the player leaves at pushUp.
TEST(Spring, ThePlayerLeavesAtPushUp) {
    test::LevelObjectsScene level;
    level.Spawn("Spring", {2, 0}, {{"pushUp", 16}});
    // Starts the hero 1.5 above the floor so that it drops onto the spring.
    level.PlacePlayer({2, 1.5f});
    float fastest = 0;
    // Keeps the peak over half a second, since the speed falls again once the hero is in the air.
    // A peak of 16 also shows that repeated pushes do not add up.
    for (int f = 0; f < 30; ++f) {
        level.Step();
        fastest = std::max(fastest, level.player()->velocity.y);
    }
    EXPECT_NEAR(fastest, 16, 0.01f);
}

// Targets sleep from the start (components off, the object too unless told otherwise) and
// all wake at the player's first pass.
TEST(TriggerObstacles, TargetsSleepUntilThePlayerPasses) {
    for (bool disableTarget : {true, false}) {
        SCOPED_TRACE(disableTarget);
        test::LevelObjectsScene level;
        GameObject* trap = level.scene().CreateGameObject("Trap");
        auto* trapBox = trap->AddComponent<BoxCollider2D>();
        GameObject* zone = level.scene().CreateGameObject("Zone");
        zone->SetActive(false);  // filled in before it wakes, as level data is
        zone->SetLayer(Layers::NameToLayer("Trigger"));
        zone->transform().SetPosition({3, 0});
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {1, 4};
        // Raises the box by half its height, so it covers y from 0 to 4 and x from 2.5 to 3.5,
        // right across the walking hero's path.
        box->offset = {0, 2};
        auto* obstacles = zone->AddComponent<TriggerObstacles>();
        obstacles->targets = {trap};
        obstacles->disableTargetOnStart = disableTarget;
        zone->AddComponent<PlayerContactRelay>();
        zone->SetActive(true);
        // No step has run since the zone was activated, so the targets must be put to sleep during
        // SetActive itself. With the flag false the trap object stays active and only its collider
        // is off.
        EXPECT_EQ(trap->activeSelf(), !disableTarget);
        EXPECT_FALSE(trapBox->enabled());
        level.player()->MoveRight();
        // The hero walks from x = 0 and has 2 s, or 120 frames, to reach the zone.
        ASSERT_TRUE(level.RunUntil([&] { return obstacles->isWorked; }, 2));
        EXPECT_TRUE(trap->activeSelf());
        EXPECT_TRUE(trapBox->enabled());
    }
}

// Leaves the decision when to fire to ButtonActivated and only counts the firings, so a test can
// tell a missing action from a repeated one.
class CountingButton : public ButtonActivated {
    MS_COMPONENT(CountingButton, ButtonActivated)
  public:
    int actions = 0;
    void TriggerButtonAction() override { ++actions; }
};
MS_REGISTER_COMPONENT(CountingButton)

// The first approach fires by itself; after that only the up button does, and only while
// the player is within 1.5 units.
TEST(ButtonActivated, FiresOnFirstApproachThenOnTheUpButtonInTheZone) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-5, 0});
    GameObject* o = level.scene().CreateGameObject("Sign");
    o->transform().SetPosition({0, 0.5f});
    auto* button = o->AddComponent<CountingButton>();
    level.Step();
    ControllerInput::pressUpButton.Raise();
    EXPECT_EQ(button->actions, 0) << "the player is far away";
    // From {1, 0} to the sign at {0, 0.5} is about 1.12 units, inside the 1.5 range.
    level.PlacePlayer({1, 0});
    level.Step(2);
    EXPECT_TRUE(button->isPlayerInZone);
    EXPECT_EQ(button->actions, 1) << "the first approach fires by itself";
    // A full second in the zone must add nothing: the automatic firing happens on arrival, not on
    // every frame spent there.
    level.Run(1);
    EXPECT_EQ(button->actions, 1);
    ControllerInput::pressUpButton.Raise();
    EXPECT_EQ(button->actions, 2);
    level.PlacePlayer({-5, 0});
    level.Step(2);
    ControllerInput::pressUpButton.Raise();
    EXPECT_EQ(button->actions, 2);
    o->SetActive(false);
    level.PlacePlayer({1, 0});
    ControllerInput::pressUpButton.Raise();
    EXPECT_EQ(button->actions, 2) << "an inactive zone does not listen";
}

// A dark room's cover fades out over 0.5 s when the player comes in and back when it leaves.
TEST(DarkRoomTrigger, TheCoverFadesWhileThePlayerIsInside) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-5, 0});
    GameObject* room = level.Spawn("DarkRoom", {0, 0});
    auto* cover = room->GetComponent<SpriteRenderer>();
    const Color tint = cover->color;  // the prefab's, before any fade
    level.Step();
    EXPECT_EQ(cover->color.a, 1);
    level.PlacePlayer({4, 0});
    // A quarter second is half of the 0.5 s fade, so alpha should be near 0.5; the wide bounds
    // leave room for a few frames of delay.
    level.Run(0.25f);
    EXPECT_GT(cover->color.a, 0.05f);
    EXPECT_LT(cover->color.a, 0.95f);
    // Brings the time inside to 0.6 s, past the end of the fade, where alpha must be exactly 0 and
    // not just close to it.
    level.Run(0.35f);
    EXPECT_EQ(cover->color.a, 0);
    level.PlacePlayer({-5, 0});
    level.Run(0.6f);
    EXPECT_EQ(cover->color.a, 1);
    // Only the alpha fades: the colour of the cover is the prefab's throughout.
    EXPECT_EQ(cover->color.r, tint.r);
    EXPECT_EQ(cover->color.g, tint.g);
    EXPECT_EQ(cover->color.b, tint.b);
}

TEST(SetActiveObjInRange, KeepsOnlyWhatIsNearThePlayerActive) {
    // Play is held back so that the group and its children exist and have been stepped once before
    // StartGame is called.
    test::LevelObjectsScene level{test::LevelObjectsScene::Options{.startPlay = false}};
    GameObject* group = level.scene().CreateGameObject("Group");
    auto place = [&](const char* name, Vec2 at) {
        GameObject* o = level.scene().CreateGameObject(name, &group->transform());
        o->transform().SetPosition(at);
        return o;
    };
    GameObject* near = place("Near", {10, 5});
    GameObject* farX = place("FarX", {25, 0});
    GameObject* farY = place("FarY", {0, -21});
    group->AddComponent<SetActiveObjInRange>();
    level.Step();
    level.game().StartGame();
    level.Step(2);
    EXPECT_TRUE(near->activeSelf());
    EXPECT_FALSE(farX->activeSelf());
    EXPECT_FALSE(farY->activeSelf());
    // FarX at x = 25 is now 5 away instead of 25 and must wake. FarY stays 21 below the hero, so
    // the move sideways must not wake it.
    level.PlacePlayer({20, 0});
    level.Run(0.35f);
    EXPECT_TRUE(farX->activeSelf());
    EXPECT_FALSE(farY->activeSelf());
}

TEST(RayCastCheckCollision, EachRaySeesItsSide) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    // Covers x from -2 to -1 and y from 0 to 4, standing on the floor.
    level.Ground({-1.5f, 2}, {1, 4});  // a wall 1 unit left of the sensor
    GameObject* o = level.scene().CreateGameObject("Sensor");
    auto* sensor = o->AddComponent<RayCastCheckCollision>();
    sensor->CollisionMask = Layers::GetMask({"Ground"});
    struct Case {
        Vec2 at;
        bool left, right, bottomLeft, bottomRight;
    };
    // In order: beside the wall and 1 above the floor; at y = 5, over the wall's top and too high
    // for the floor; at x = -2.8, with the wall's left face 0.8 to the right; and at x = 40.1,
    // just past the floor's end at 40, where only the bottom ray on the left still meets ground.
    for (const Case& c :
         {Case{{0, 1}, true, false, true, true}, Case{{0, 5}, false, false, false, false},
          Case{{-2.8f, 1}, false, true, true, true}, Case{{40.1f, 1}, false, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        o->transform().SetPosition(c.at);
        // The sensor has to be stepped after each move, or the checks would read the results of
        // the previous place.
        level.Step();
        EXPECT_EQ(sensor->isCollidingLeft(), c.left);
        EXPECT_EQ(sensor->isCollidingRight(), c.right);
        EXPECT_EQ(sensor->isCollidingBottomLeft(), c.bottomLeft);
        EXPECT_EQ(sensor->isCollidingBottomRight(), c.bottomRight);
    }
}

TEST(HidingGroundZone, BreaksOnTheSecondHit) {
    test::LevelObjectsScene level;
    GameObject* cover = level.Spawn("HidingGroundZone", {3, 0});
    auto* zone = cover->GetComponent<HidingGroundZone>();
    level.Step();
    // The first hit only swaps the sprite for the cracked one; the second, equally strong,
    // switches the object off. Both results are read without a step in between.
    zone->TakeDamage(1, {}, nullptr, {});
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_EQ(zone->spriteRenderer->sprite.path, "art/objects/breakable_cracked.svg");
    zone->TakeDamage(1, {}, nullptr, {});
    EXPECT_FALSE(cover->activeSelf());
}

}  // namespace
}  // namespace ms
