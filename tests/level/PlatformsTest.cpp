#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "level/Bridge.h"
#include "level/DestroyPlatform.h"
#include "level/LevelObjectsScene.h"
#include "level/PlatformController.h"
#include "level/PlatformControllerNEW.h"
#include "level/PlatformControllerSwitcher.h"
#include "level/RotateAround.h"
#include "level/RotateObjController.h"
#include "level/ShowHidePlatformer.h"
#include "level/SimplePathedMoving.h"
#include "level/SmartRotationObject.h"
#include "level/StandFallingSpikedObject.h"
#include "level/TruckleController.h"
#include "level/WheelRotation.h"
#include "mechanics/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "player/Player.h"

namespace ms {
namespace {

using nlohmann::json;

constexpr float kTol = 0.02f;  // world units: a little more than the motor's skin

Vec2 Pos(GameObject* o) {
    return o->transform().position();
}

// The hero's box in the world, from its motor's box.
struct Box {
    float left, right, bottom, top;
};
Box HeroBox(test::LevelObjectsScene& level) {
    const auto b = level.player()->controller->boxcollider->bounds();
    return {b.min.x, b.max.x, b.min.y, b.max.y};
}

// A plain PlatformController built in code, 3 x 0.5 units with its top at `at`.
GameObject* PlainPlatform(test::LevelObjectsScene& level, Vec2 at, std::vector<Vec2> waypoints, bool cyclic) {
    GameObject* o = level.scene().CreateGameObject("Plain platform");
    o->SetLayer(Layers::NameToLayer("Platform"));
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {3, 0.5f};
    box->offset = {0, -0.25f};
    auto* p = o->AddComponent<PlatformController>();
    p->passengerMask = Layers::GetMask({"Player", "Platform"});
    p->localWaypoints = std::move(waypoints);
    p->cyclic = cyclic;
    p->speed = 2;
    p->waitTime = 0.3f;
    p->verticalRayCount = 13;  // rays closer together than the hero is wide
    return o;
}

// A hero standing still on a moving platform goes round its whole path with it: after
// one full cycle it stands where it started on the platform, it is never inside the
// platform nor more than the skin above it on any frame, and it stays grounded. The paths
// rise, sink, slide and run diagonally (as up a slope); both platform kinds, linear and eased.
TEST(Platforms, ARiderGoesRoundAWholeCycleExactlyWithThePlatform) {
    struct Case {
        const char* what;
        bool plain;
        float ease;
        std::vector<Vec2> path;
    };
    const std::vector<Vec2> square{{0, 0}, {3, 0}, {3, 2.5f}, {0, 2.5f}};
    const std::vector<Vec2> slope{{0, 0}, {4, 3}, {-2, 1.5f}};
    for (const Case& c : {Case{"level platform, square loop", false, 0, square},
                          Case{"level platform, eased slope loop", false, 2, slope},
                          Case{"plain platform, square loop", true, 0, square},
                          Case{"plain platform, eased slope loop", true, 1, slope}}) {
        SCOPED_TRACE(c.what);
        test::LevelObjectsScene level;
        const Vec2 start{10, 2};
        GameObject* platform = nullptr;
        if (c.plain) {
            platform = PlainPlatform(level, start, c.path, true);
            platform->GetComponent<PlatformController>()->easeAmount = c.ease;
        } else {
            json path = json::array();
            for (Vec2 p : c.path) path.push_back({p.x, p.y});
            platform = level.Spawn(
                "MovingPlatform", start,
                {{"PlatformControllerNEW",
                  {{"localWaypoints", path}, {"cyclic", true}, {"easeAmount", c.ease}, {"waitTime", 0.3f}}}});
        }
        ASSERT_NE(platform, nullptr);
        level.PlacePlayer(start + Vec2{0.4f, 0.1f});
        level.Run(0.5f);  // the hero lands, the platform is under way
        ASSERT_TRUE(level.player()->isGrounded());
        float perimeter = 0;
        for (size_t i = 0; i < c.path.size(); ++i)
            perimeter += Vec2::Distance(c.path[i], c.path[(i + 1) % c.path.size()]);
        const Vec2 offset = Pos(&level.player()->gameObject()) - Pos(platform);
        float worstInside = 0, worstAbove = 0;
        int airborne = 0;
        bool leftStart = false, backAtStart = false;
        for (int f = 0; f < 60 * 30 && !backAtStart; ++f) {
            level.Step();
            const float top = Pos(platform).y;
            const Box hero = HeroBox(level);
            worstInside = std::max(worstInside, top - hero.bottom);
            worstAbove = std::max(worstAbove, hero.bottom - top);
            airborne += level.player()->isGrounded() ? 0 : 1;
            const float fromStart = Vec2::Distance(Pos(platform), start);
            if (fromStart > 1) leftStart = true;
            if (leftStart && fromStart < 1e-4f) backAtStart = true;
        }
        ASSERT_TRUE(backAtStart) << "the platform never came round (path " << perimeter << " units)";
        const Vec2 now = Pos(&level.player()->gameObject()) - Pos(platform);
        EXPECT_NEAR(now.x, offset.x, 1e-3f) << "the rider slid along the platform";
        EXPECT_NEAR(now.y, offset.y, kTol);
        EXPECT_LE(worstInside, 1e-3f) << "the rider sank into the platform";
        EXPECT_LE(worstAbove, kTol) << "the rider bounced off the platform";
        EXPECT_EQ(airborne, 0) << "frames the rider was not grounded";
    }
}

// Without a rider: back and forth it turns round at each end, a closed loop goes on from
// the last point to the first, and it rests waitTime at each point. Path (0,0) (2,0)
// (2,2) at 2 units per second with 0.5 s waits: 1 s per straight leg, the samples taken
// mid-leg or mid-wait.
TEST(Platforms, APlatformWaitsAtEachPointAndGoesBackOrRound) {
    struct Sample {
        float t;  // seconds since it set off (after its first wait)
        Vec2 at;  // relative to its start
    };
    struct Case {
        const char* what;
        bool cyclic;
        std::vector<Sample> samples;
    };
    const float d = std::sqrt(0.5f);  // one unit along the diagonal home
    for (const Case& c : {Case{"back and forth",
                               false,
                               {{0.5f, {1, 0}},
                                {1.25f, {2, 0}},
                                {2, {2, 1}},
                                {2.75f, {2, 2}},
                                {3.5f, {2, 1}},
                                {4.25f, {2, 0}},
                                {5, {1, 0}}}},
                          Case{"closed loop",
                               true,
                               {{0.5f, {1, 0}},
                                {1.25f, {2, 0}},
                                {2, {2, 1}},
                                {2.75f, {2, 2}},
                                {3.5f, {2 - d, 2 - d}},
                                {5.414f, {1, 0}}}}}) {
        SCOPED_TRACE(c.what);
        test::LevelObjectsScene level;
        level.PlacePlayer({-20, 0});
        const Vec2 start{5, 3};
        GameObject* platform = level.Spawn("MovingPlatform", start,
                                           {{"PlatformControllerNEW",
                                             {{"localWaypoints", {{0, 0}, {2, 0}, {2, 2}}},
                                              {"cyclic", c.cyclic},
                                              {"speed", 2},
                                              {"waitTime", 0.5f},
                                              {"easeAmount", 0}}}});
        level.Step();  // its first frame schedules "Play"
        level.Run(0.45f);
        EXPECT_NEAR(Pos(platform).x, start.x, 1e-4f) << "it waits before it sets off";
        level.Run(0.05f);
        float t = 0;
        for (const Sample& s : c.samples) {
            level.Run(s.t - t);
            t = s.t;
            SCOPED_TRACE(testing::Message() << "at " << s.t << " s");
            // Each wait may end a frame late (it is checked once a frame): 0.1 is three frames.
            EXPECT_NEAR(Pos(platform).x - start.x, s.at.x, 0.1f);
            EXPECT_NEAR(Pos(platform).y - start.y, s.at.y, 0.1f);
        }
    }
}

// A non-looping platform stops at its last point; the player's respawn puts a fresh one
// back at its start.
TEST(Platforms, AOneWayPlatformStopsAtItsEndAndIsBackAfterARespawn) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    const Vec2 start{5, 3};
    level.Spawn("MovingPlatform", start,
                {{"PlatformControllerNEW",
                  {{"localWaypoints", {{0, 0}, {3, 0}}}, {"isLoop", false}, {"waitTime", 0}}}});
    level.Run(4);
    auto platforms = level.scene().FindObjectsOfType<PlatformControllerNEW>();
    ASSERT_EQ(platforms.size(), 1u) << "the respawn copy is inactive";
    EXPECT_TRUE(platforms[0]->isFinishedWays);
    EXPECT_NEAR(Pos(&platforms[0]->gameObject()).x, start.x + 3, 1e-3f);
    IListener::Broadcast(level.scene(), IListener::Event::IOnRespawn);
    level.Step();
    platforms = level.scene().FindObjectsOfType<PlatformControllerNEW>();
    ASSERT_EQ(platforms.size(), 1u);
    EXPECT_FALSE(platforms[0]->isFinishedWays);
    EXPECT_NEAR(Pos(&platforms[0]->gameObject()).x, start.x, 0.1f);
}

// The lever holds its platform until hit; each hit toggles it and the lever's "open".
TEST(Platforms, TheLeverStartsAndStopsItsPlatform) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    GameObject* platform =
        level.Spawn("LeverPlatform", {5, 3},
                    {{"PlatformControllerNEW",
                      {{"localWaypoints", {{0, 0}, {0, 4}}}, {"waitTime", 0}, {"easeAmount", 0}}}});
    GameObject* lever = level.Spawn("PlatformLever", {0, 0});
    ASSERT_NE(lever, nullptr);
    auto* switcher = lever->GetComponent<PlatformControllerSwitcher>();
    // A level sets the reference before the lever wakes; here it wakes again with it.
    switcher->targetControl = platform->GetComponent<PlatformControllerNEW>();
    switcher->Awake();
    level.Run(1);
    EXPECT_NEAR(Pos(platform).y, 3, 1e-4f) << "a lever's platform does not start by itself";
    auto* anim = lever->GetComponent<Animator>();
    float y = Pos(platform).y;
    for (bool running : {true, false, true}) {
        SCOPED_TRACE(running ? "switched on" : "switched off");
        switcher->TakeDamage(1, {}, &level.player()->gameObject(), {});
        level.Run(0.5f);
        EXPECT_EQ(anim->GetBool("open"), running);
        if (running)
            EXPECT_GT(Pos(platform).y, y + 0.3f);
        else
            EXPECT_NEAR(Pos(platform).y, y, 0.05f) << "it stopped within a frame";
        level.Run(0.2f);
        y = Pos(platform).y;
    }
}

// A bridge stood on drops after delayFalling; AfterTime brings it back after delayRespawn,
// PlayerDead leaves it down.
TEST(Platforms, ABridgeFallsAfterItsDelayAndComesBackOnlyAfterTime) {
    for (const char* type : {"AfterTime", "PlayerDead"}) {
        SCOPED_TRACE(type);
        const bool comesBack = std::string(type) == "AfterTime";
        test::LevelObjectsScene level;
        const Vec2 start{5, 3};
        GameObject* bridge =
            level.Spawn("Bridge", start,
                        {{"Bridge", {{"respawnType", type}, {"delayFalling", 0.5f}, {"delayRespawn", 2}}}});
        level.PlacePlayer(start + Vec2{0, 0.05f});
        auto* box = bridge->GetComponent<BoxCollider2D>();
        ASSERT_TRUE(level.RunUntil([&] { return bridge->GetComponent<Bridge>()->isWorking; }, 0.5f));
        level.Run(0.4f);
        EXPECT_NEAR(Pos(bridge).y, start.y, 1e-4f) << "it holds for delayFalling";
        EXPECT_TRUE(box->enabled());
        level.Run(0.5f);
        EXPECT_LT(Pos(bridge).y, start.y - 0.1f) << "then it falls";
        EXPECT_FALSE(box->enabled());
        EXPECT_LT(Pos(&level.player()->gameObject()).y, start.y - 0.5f) << "and the hero with it";
        level.Run(2);
        EXPECT_EQ(box->enabled(), comesBack);
        if (comesBack) {
            EXPECT_NEAR(Pos(bridge).x, start.x, 1e-4f);
            EXPECT_NEAR(Pos(bridge).y, start.y, 1e-4f);
            EXPECT_FALSE(bridge->GetComponent<Bridge>()->isWorking) << "ready again";
        } else {
            EXPECT_LT(Pos(bridge).y, start.y - 1);
        }
    }
}

// A crumbling platform lasts timeLive seconds under the hero, is gone for goBackIn
// seconds and then whole again.
TEST(Platforms, ACrumblingPlatformBreaksAfterItsTimeAndComesBack) {
    test::LevelObjectsScene level;
    const Vec2 start{5, 3};
    GameObject* p =
        level.Spawn("CrumblingPlatform", start, {{"DestroyPlatform", {{"timeLive", 1}, {"goBackIn", 2}}}});
    level.PlacePlayer(start + Vec2{0, 0.05f});
    auto* crumble = p->GetComponent<DestroyPlatform>();
    auto* box = p->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(level.RunUntil([&] { return crumble->isWorking; }, 0.5f));
    struct Check {
        float after;  // seconds since the hero landed on it
        bool solid;
    };
    float t = 0;
    for (const Check& c : {Check{0.9f, true}, Check{1.1f, false}, Check{2.9f, false}, Check{3.1f, true}}) {
        level.Run(c.after - t);
        t = c.after;
        SCOPED_TRACE(testing::Message() << c.after << " s");
        EXPECT_EQ(box->enabled(), c.solid);
    }
    EXPECT_LT(Pos(&level.player()->gameObject()).y, 1) << "the hero fell through while it was gone";
    EXPECT_FALSE(crumble->isWorking) << "ready for the next rider";
}

// Platforms shown in turn: the current one and the one before it are present; with one
// platform it is always there.
TEST(Platforms, ShowHidePlatformsKeepTwoNeighboursAndASingleOneAlways) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    GameObject* group = level.Spawn("ShowHidePlatforms", {5, 3});
    auto* sh = group->GetComponent<ShowHidePlatformer>();
    std::vector<GameObject*> all;
    for (auto& h : sh->platformers) all.push_back(h.Get());
    ASSERT_EQ(all.size(), 3u);
    auto shown = [&] {
        std::string s;
        for (GameObject* o : all) s += o->activeSelf() ? "x" : ".";
        return s;
    };
    level.Run(sh->showTime / 2);  // checked halfway through each turn
    EXPECT_EQ(shown(), "x.x") << "the first and, before it, the last";
    for (const char* expected : {"xx.", ".xx", "x.x"}) {
        level.Run(sh->showTime);
        EXPECT_EQ(shown(), expected);
    }
    sh->platformers.resize(1);
    all.resize(1);
    for (int i = 0; i < 4; ++i) {
        level.Run(sh->showTime);
        EXPECT_EQ(shown(), "x");
    }
}

// A platform rising under a ceiling never squeezes its rider through it: it stops where
// the hero's head meets the ceiling and goes on once the hero has walked off.
TEST(Platforms, APlatformRisingIntoACeilingStopsUnderItsRider) {
    test::LevelObjectsScene level;
    const Vec2 start{5, 1};
    const float ceiling = 4;  // bottom of the ceiling
    level.Ground({5, ceiling + 0.5f}, {4, 1});
    GameObject* platform =
        level.Spawn("MovingPlatform", start,
                    {{"PlatformControllerNEW", {{"localWaypoints", {{0, 0}, {0, 5}}}, {"waitTime", 0}}}});
    level.PlacePlayer(start + Vec2{0, 0.05f});
    float worstHead = -10, worstFeet = 0;
    for (int f = 0; f < 60 * 4; ++f) {
        level.Step();
        const Box hero = HeroBox(level);
        worstHead = std::max(worstHead, hero.top - ceiling);
        worstFeet = std::max(worstFeet, Pos(platform).y - hero.bottom);
    }
    EXPECT_LE(worstHead, 1e-3f) << "the hero was pushed into the ceiling";
    EXPECT_LE(worstFeet, 1e-3f) << "the platform rose into the hero";
    const float heroHeight = HeroBox(level).top - HeroBox(level).bottom;
    EXPECT_NEAR(Pos(platform).y, ceiling - heroHeight, 0.1f) << "it waits under the hero";
    level.player()->MoveRight();
    level.Run(1.5f);
    level.player()->StopMove();
    level.Run(1);
    EXPECT_GT(Pos(platform).y, ceiling - heroHeight + 0.3f) << "with the hero gone it goes on";
}

// A pulley: the loaded side sinks and the other rises to its limit; the first loaded side
// keeps it while the other is loaded too; unloaded, both go back.
TEST(Platforms, APulleySinksUnderTheHeroAndGoesBackWhenLeft) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    const Vec2 at{5, 7};  // high enough for the whole sink above the floor
    GameObject* pulley = level.Spawn("Pulley", at);
    auto* t = pulley->GetComponent<TruckleController>();
    GameObject* left = t->firstPlatform.Get();
    GameObject* right = t->secondPlatform.Get();
    level.PlacePlayer(Pos(left) + Vec2{0, 0.05f});
    level.Run(3);
    EXPECT_LT(Pos(left).y, at.y - 1) << "the loaded side sinks";
    EXPECT_NEAR(Pos(right).y, Pos(t->limitRightPoint.Get()).y, 0.05f) << "the other rises to its limit";
    EXPECT_NEAR(Pos(left).y + Pos(right).y, 2 * at.y, 1e-3f) << "one rope";
    EXPECT_NEAR(HeroBox(level).bottom, Pos(left).y, kTol) << "the hero rode down with it";
    level.PlacePlayer({-20, 0});
    level.Run(6);  // 5 units back at 1 unit per second
    EXPECT_NEAR(Pos(left).y, at.y, 1e-3f);
    EXPECT_NEAR(Pos(right).y, at.y, 1e-3f);
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

// A platform that waits for its rider holds still until the hero stands on it, then runs
// for good: stepping off does not stop it again.
TEST(Platforms, APlatformWaitingForItsRiderRunsOnceRiddenAndThenForGood) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    const Vec2 start{5, 2};
    GameObject* p =
        level.Spawn("MovingPlatform", start,
                    {{"PlatformControllerNEW",
                      {{"localWaypoints", {{0, 0}, {6, 0}}}, {"moveWhenPlayer", true}, {"waitTime", 0}}}});
    level.Run(2);
    EXPECT_NEAR(Pos(p).x, start.x, 1e-4f) << "no rider yet";
    level.PlacePlayer(start + Vec2{0, 0.05f});
    level.Run(1);
    EXPECT_GT(Pos(p).x, start.x + 0.5f);
    level.PlacePlayer({-20, 0});
    const float x = Pos(p).x;
    level.Run(0.5f);
    EXPECT_NE(Pos(p).x, x) << "it goes on without the rider";
}

// A platform sliding into a standing hero pushes him along, just outside its edge.
TEST(Platforms, APlatformSlidingIntoTheHeroPushesHimToJustOutsideItsEdge) {
    test::LevelObjectsScene level;
    // A low platform (its top at 0.4) sliding right along the floor into the hero at x 3.
    GameObject* p =
        level.Spawn("MovingPlatform", {0, 0.4f},
                    {{"PlatformControllerNEW",
                      {{"localWaypoints", {{0, 0}, {4, 0}}}, {"waitTime", 0}, {"easeAmount", 0}}}});
    level.PlacePlayer({3, 0});
    for (int f = 0; f < 60 * 2; ++f) {
        level.Step();
        const float edge = Pos(p).x + 1.5f;  // the platform's right side
        const Box hero = HeroBox(level);
        ASSERT_GE(hero.left, edge - 1e-3f) << "frame " << f << ": the hero is inside the platform";
    }
    EXPECT_NEAR(HeroBox(level).left - (Pos(p).x + 1.5f), 0, 0.03f) << "pushed, not thrown";
    EXPECT_GT(Pos(&level.player()->gameObject()).x, 3.5f);
}

// The spiked block: stood on, it shakes for fallingDelay, falls carrying the hero and
// breaks on the ground; AfterTime hangs it back after delayRespawn, and a respawn puts
// either kind back.
TEST(Platforms, ASpikedBlockFallsWithItsRiderBreaksAndHangsBack) {
    for (const char* type : {"AfterTime", "PlayerDead"}) {
        SCOPED_TRACE(type);
        test::LevelObjectsScene level;
        const Vec2 start{5, 4};
        GameObject* block =
            level.Spawn("SpikedFallingBlock", start,
                        {{"StandFallingSpikedObject",
                          {{"respawnType", type}, {"fallingDelay", 0.5f}, {"delayRespawn", 1}}}});
        level.PlacePlayer(start + Vec2{0, 1});
        auto* spiked = block->GetComponent<StandFallingSpikedObject>();
        ASSERT_TRUE(level.RunUntil([&] { return spiked->isWorked; }, 1)) << "standing on it wakes it";
        level.Run(0.4f);
        EXPECT_NEAR(Pos(block).y, start.y, 1e-4f) << "it shakes first";
        ASSERT_TRUE(level.RunUntil([&] { return !block->GetComponent<BoxCollider2D>()->enabled(); }, 2))
            << "it breaks on the ground";
        EXPECT_LT(Pos(block).y, 1.5f);
        EXPECT_LT(Pos(&level.player()->gameObject()).y, start.y - 1.5f) << "the hero rode it down";
        EXPECT_EQ(level.player()->Health(), level.player()->maxHealth) << "the fall itself hurts no one";
        level.PlacePlayer({-20, 0});
        level.Run(1.2f);
        const bool back = std::string(type) == "AfterTime";
        EXPECT_EQ(Pos(block).y == start.y, back);
        IListener::Broadcast(level.scene(), IListener::Event::IOnRespawn);
        EXPECT_NEAR(Pos(block).y, start.y, 1e-4f) << "a respawn hangs it back";
        EXPECT_TRUE(block->GetComponent<BoxCollider2D>()->enabled());
        EXPECT_FALSE(spiked->isWorked);
    }
}

// Two pulley sides loaded at once: the one loaded first keeps the pulley until it is
// released.
TEST(Platforms, APulleyLoadedOnBothSidesFollowsTheFirstUntilItIsReleased) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    GameObject* pulley = level.Spawn("Pulley", {5, 7});
    auto* t = pulley->GetComponent<TruckleController>();
    GameObject* right = t->secondPlatform.Get();
    level.PlacePlayer(Pos(t->firstPlatform.Get()) + Vec2{0, 0.05f});
    level.Step(3);
    ASSERT_TRUE(t->isPlayerStand);
    ASSERT_FALSE(t->isPlayerStandOnRight);
    level.Spawn("Crate", Pos(right) + Vec2{0, 0.1f});
    level.Run(1);
    EXPECT_FALSE(t->isPlayerStandOnRight) << "the crate on the right does not take it over";
    EXPECT_GT(Pos(right).y, 7.5f) << "the right side still rises";
    level.PlacePlayer({-20, 0});
    level.Step(3);
    EXPECT_TRUE(t->isPlayerStand) << "released by the hero, the crate's side loads it";
    EXPECT_TRUE(t->isPlayerStandOnRight);
}

// The rotators: a wheel turns clockwise while it moves up or right and back the other way;
// a spinner turns by its speed every frame; a hit turns the cross by one step; a pendulum
// stays within its angle and, hit, swings away from the side of the hit.
TEST(Platforms, RotatorsTurnByTheirRules) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    GameObject* wheel = level.scene().CreateGameObject("Wheel");
    wheel->AddComponent<WheelRotation>()->speed = 120;
    GameObject* spinner = level.Spawn("Spinner", {0, 5});
    spinner->GetComponent<RotateAround>()->speed = 2;
    GameObject* cross = level.Spawn("TurnCross", {10, 0});
    GameObject* pendulum = level.Spawn("Pendulum", {20, 8});
    auto* swing = pendulum->GetComponent<SmartRotationObject>();
    swing->startAction = SmartRotationObject::StartRotate::HitToRotate;
    swing->isWorking = false;
    level.Step();
    for (float dx : {1.f, -1.f}) {
        const float before = wheel->transform().rotation();
        for (int f = 0; f < 30; ++f) {
            wheel->transform().Translate({dx / 30, 0});
            level.Step();
        }
        EXPECT_NEAR(wheel->transform().rotation() - before, dx > 0 ? -60 : 60, 3) << "moving " << dx;
    }
    const float spun = spinner->transform().rotation();
    level.Step(10);
    EXPECT_NEAR(spinner->transform().rotation() - spun, -20, 1e-3f) << "clockwise, per frame";
    GameObject* arm = cross->GetComponent<RotateObjController>()->target.Get();
    cross->GetComponent<RotateObjController>()->TakeDamage(1, {}, nullptr, {});
    level.Run(1);
    EXPECT_NEAR(arm->transform().localRotation(), 90, 1e-3f);
    EXPECT_FALSE(swing->isWorking) << "a pendulum waiting for a hit";
    GameObject* left = level.scene().CreateGameObject("From the left");
    left->transform().SetPosition({15, 8});
    swing->TakeDamage(1, {}, left, {});
    float lowest = 0, highest = 0;
    for (int f = 0; f < 60 * 4; ++f) {
        level.Step();
        const float z = pendulum->transform().localRotation();
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
        if (f == 10) EXPECT_GT(z, 0) << "hit from the left, it swings right (up to the right side)";
    }
    EXPECT_GE(lowest, -swing->angle - 1e-3f);
    EXPECT_LE(highest, swing->angle + 1e-3f);
    EXPECT_LT(lowest, -swing->angle + 1) << "it swings all the way";
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

// Facing the way it goes: a platform that turns round keeps facing along its path (it
// neither flips its picture upside down nor spins).
TEST(Platforms, APlatformLookingAlongItsPathKeepsItsFacingWhenItTurnsRound) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    GameObject* p = level.Spawn("MovingPlatform", {5, 5},
                                {{"PlatformControllerNEW",
                                  {{"localWaypoints", {{0, 0}, {2, 2}}},
                                   {"lookAtNextPoint", true},
                                   {"waitTime", 0.2f},
                                   {"easeAmount", 0}}}});
    level.Run(0.5f);
    const float outward = p->transform().rotation();
    EXPECT_NEAR(outward, 45, 1e-3f) << "along the path, up and to the right";
    auto* c = p->GetComponent<PlatformControllerNEW>();
    ASSERT_TRUE(level.RunUntil([&] { return c->isReverseMoving; }, 3));
    level.Run(0.5f);
    EXPECT_NEAR(p->transform().rotation(), outward, 1e-3f) << "coming back it still faces the same way";
}

// A pathed mover without loop rests at its last point and lets go of the object; with
// manual control it waits for Play.
TEST(Platforms, APathedMoverWaitsForPlayAndRestsAtItsLastPoint) {
    test::LevelObjectsScene level;
    level.PlacePlayer({-20, 0});
    GameObject* o = level.scene().CreateGameObject("Spear");
    o->transform().SetPosition({0, 3});
    auto* mover = o->AddComponent<SimplePathedMoving>();
    mover->manualControl = true;
    mover->Init(0, 4, {{0, 0}, {2, 0}, {2, 2}}, false);
    level.Run(1);
    EXPECT_EQ(o->transform().position(), (Vec2{0, 3})) << "under manual control";
    mover->Play();
    level.Run(3);
    EXPECT_NEAR(o->transform().position().x, 2, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 5, 1e-4f);
    EXPECT_EQ(o->GetComponent<SimplePathedMoving>(), nullptr) << "done, it removed itself";
}

}  // namespace
}  // namespace ms
