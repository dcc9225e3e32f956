/*
 * Steps small scenes frame by frame and checks the components that steer, zoom or track the
 * camera. Tests that need the hero build a Level, add the component under test to one of its
 * trigger areas or to a fresh object, then move the player and step the world. The others build a
 * bare HeroTestScene with just the objects the component looks at. Timing is checked by counting
 * steps, so expected durations turn into frame counts at 60 per second.
 */
#include <gtest/gtest.h>

#include "camera/CameraAutoZoomInOutUI.h"
#include "camera/CameraController.h"
#include "camera/CameraFollow.h"
#include "camera/CameraLookPoint.h"
#include "camera/FollowPlayerOffset.h"
#include "camera/SetLayerFollowPlayer.h"
#include "camera/ZoomZone.h"
#include "mechanics/Controller2D.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "player/HeroTestScene.h"
#include "player/Player.h"

namespace ms {
namespace {

constexpr float kDt = 1.f / 60.f;

// The raw pointers refer to objects living in the scene of world, so they must not outlast the
// Level. One step has already run when a test receives it, so whatever the test adds gets its
// first frame at the next Step.
struct Level {
    test::HeroTestScene world;
    Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
    Player* player = nullptr;

    explicit Level(Vec2 feet) {
        GameObject* cam = world.scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({feet.x, 5});
        camera = cam->AddComponent<Camera>();
        follow = cam->AddComponent<CameraFollow>();
        follow->focusAreaSize = {2, 3};
        player = world.AddPlayer(feet);
        world.Step();
    }
    // A trigger area of `size` centred at `centre`, on the layer the game's triggers use.
    GameObject* Area(const char* name, Vec2 centre, Vec2 size) {
        GameObject* o = world.scene().CreateGameObject(name);
        o->SetLayer(Layers::NameToLayer("Trigger"));
        o->transform().SetPosition(centre);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        return o;
    }
};

// The zone covers x from 9 to 11, and the player runs from 6 to 14, in on one side and out on the
// other.
TEST(ZoomZone, ZoomsWhileThePlayerIsInside) {
    Level level({6, 2});
    auto* zone = level.Area("Zone", {10, 3}, {2, 4})->AddComponent<ZoomZone>();
    zone->orthographicSize = 3;
    level.player->MoveRight();
    bool zoomedInside = false;
    // The count of 200 ends the loop if the player gets stuck; normally the position ends it.
    for (int i = 0; i < 200 && level.player->transform().position().x < 14; ++i) {
        level.world.Step();
        const float x = level.player->transform().position().x;
        // Looks only at the middle of the zone, so the exact frame of entry does not matter. One
        // frame with both flags set is enough.
        if (x > 9.5f && x < 10.5f) zoomedInside |= level.follow->isZooming && zone->isZooming;
    }
    EXPECT_TRUE(zoomedInside);
    // Leaving clears the flags but keeps the last requested size.
    EXPECT_FLOAT_EQ(level.follow->ZoomSize, 3);
    EXPECT_FALSE(level.follow->isZooming);
    EXPECT_FALSE(zone->isZooming);
}

// The crate moves 0.1 a frame for 60 frames, from x 17 to 23, right across the zone's 19 to 21.
// The flag is checked after each step, so even a zoom lasting one frame fails the test.
TEST(ZoomZone, IgnoresAnythingButThePlayer) {
    Level level({6, 2});
    auto* zone = level.Area("Zone", {20, 3}, {2, 4})->AddComponent<ZoomZone>();
    GameObject* crate = level.world.scene().CreateGameObject("Crate");
    crate->transform().SetPosition({17, 3});
    crate->AddComponent<BoxCollider2D>();
    for (int i = 0; i < 60; ++i) {
        crate->transform().Translate({0.1f, 0});
        level.world.Step();
        EXPECT_FALSE(zone->isZooming);
    }
}

TEST(CameraLookPoint, ShowsThePointLocksTheArenaAndFiresOnce) {
    Level level({6, 2});
    GameObject* point = level.Area("LookPoint", {9, 3}, {1, 4});
    auto* look = point->AddComponent<CameraLookPoint>();
    auto marker = [&](const char* name, Vec2 at) {
        GameObject* o = level.world.scene().CreateGameObject(name);
        o->transform().SetPosition(at);
        return o;
    };
    look->targetCameraLook = marker("Target", {30, 5});
    look->limitMinPos = marker("ArenaLeft", {7, 0});
    look->limitMaxPos = marker("ArenaRight", {40, 0});
    look->movePlayerToPointPos = marker("Spot", {12, 0});
    // The gate starts inactive because its activation is what later tells the test that the walk
    // to the spot has ended.
    GameObject* gate = marker("Gate", {8, 2});
    gate->SetActive(false);
    look->theGate = gate;
    look->delayGate = 0.5f;
    look->changeGameMusic = false;
    // Both speeds are shares of the trip per second, so the time is 1 / speed whatever the
    // distance: 30 frames out and 15 back.
    look->cameraMoveToSpeed = 2;    // 0.5 s there
    look->cameraMoveBackSpeed = 4;  // 0.25 s back

    level.player->MoveRight();
    for (int i = 0; i < 120 && !look->isWorked; ++i) level.world.Step();
    ASSERT_TRUE(look->isWorked);
    EXPECT_TRUE(level.player->isFrozen());
    EXPECT_FALSE(level.follow->isFollowing());
    EXPECT_FLOAT_EQ(level.follow->_min.x, 7);
    EXPECT_FLOAT_EQ(level.follow->_max.x, 40);
    const Vec2 start = look->mainCameraStartPoint;

    // There in 0.5 s (the first step ran in the frame it fired), back in 0.25 s to the
    // new left edge, not to where it started.
    level.world.Step(29);
    EXPECT_NEAR(level.camera->transform().position().x, 30, 1e-3f);
    level.world.Step(15);
    // Half the view's width at 16:9. The camera's centre cannot come closer than this to the
    // arena's left edge; with a size of 5 it would stop at 7 + 8.89 = 15.89.
    const float halfWidth = level.camera->orthographicSize * 16 / 9;
    EXPECT_NEAR(level.camera->transform().position().x, 7 + halfWidth, 1e-3f);
    EXPECT_NEAR(level.camera->transform().position().y, start.y, 1e-3f);

    // The walk to the spot (1.5 per second: 0.67 s), then the gate and its 0.5 s delay.
    int walk = 0;
    for (; walk < 60 && !gate->activeSelf(); ++walk) level.world.Step();
    // The 1.5 is also a share of the path, not units: 1 / 1.5 = 0.67 s. The tolerance accepts 39
    // to 42 frames.
    EXPECT_NEAR(walk * kDt, 0.68f, 2.01f * kDt);
    EXPECT_NEAR(level.player->transform().position().x, 12, 1e-3f);
    EXPECT_TRUE(level.player->isFrozen());
    int wait = 0;
    for (; wait < 60 && level.player->isFrozen(); ++wait) level.world.Step();
    // Counted from the gate's activation, 29 to 31 frames pass before control returns.
    EXPECT_NEAR(wait * kDt, 0.5f, 1.01f * kDt);
    EXPECT_TRUE(level.follow->isFollowing());

    // Walking back through the area does nothing more.
    level.player->MoveLeft();
    // A second firing would freeze the player again, so the frozen state is checked on each frame.
    for (int i = 0; i < 90; ++i) {
        level.world.Step();
        EXPECT_FALSE(level.player->isFrozen());
    }
}

TEST(CameraController, ClosesAShareOfTheDistanceEachFrame) {
    test::HeroTestScene world(false);
    GameObject* target = world.scene().CreateGameObject("Character");
    target->transform().SetPosition({10, 4});
    GameObject* cam = world.scene().CreateGameObject("Camera");
    auto* controller = cam->AddComponent<CameraController>();
    world.Step();
    EXPECT_EQ(controller->target.Get(), target);  // found by name
    // Each frame (the first one too) 2 x 3 / 60 = 0.1 of the way to (11, 4).
    Vec2 expected = Vec2{11, 4} * 0.1f;
    // With the step above this makes 11 frames, leaving 0.9^11 = 0.314 of the distance: the camera
    // ends near (7.55, 2.74), still well short of (11, 4).
    for (int i = 0; i < 10; ++i) {
        world.Step();
        expected = expected + (Vec2{11, 4} - expected) * 0.1f;
    }
    EXPECT_NEAR(cam->transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(cam->transform().position().y, expected.y, 1e-3f);
}

TEST(CameraAutoZoomInOutUI, BreathesBetweenItsSizes) {
    test::HeroTestScene world(false);
    GameObject* cam = world.scene().CreateGameObject("Camera");
    auto* camera = cam->AddComponent<Camera>();
    cam->AddComponent<CameraAutoZoomInOutUI>()->speed = 2;  // 0.5 s each way
    std::vector<float> sizes;
    for (int i = 0; i < 80; ++i) {
        world.Step();
        sizes.push_back(camera->orthographicSize);
    }
    EXPECT_NEAR(*std::min_element(sizes.begin(), sizes.end()), 4, 0.04f);
    EXPECT_NEAR(*std::max_element(sizes.begin(), sizes.end()), 5, 1e-4f);
    // Up for 30 frames, then down.
    EXPECT_LT(sizes[10], sizes[20]);
    // Index i holds the size after i + 1 steps, so 29 is the end of the first 0.5 s and 59 the end
    // of the second.
    EXPECT_NEAR(sizes[29], 5, 1e-4f);
    EXPECT_GT(sizes[40], sizes[50]);
    EXPECT_NEAR(sizes[59], 4, 1e-4f);
    EXPECT_LT(sizes[65], sizes[70]);
}

TEST(FollowPlayerOffset, MovesByItsSharesOfTheCamerasTravel) {
    // Across and up/down apart: the far sky of a tall tower follows the climb fully; a layer
    // that sets no speedY moves up and down as it does across.
    struct Case {
        // Percentages of the camera's travel. A negative speedY means "use speed", while 0 really
        // holds the height.
        float speed, speedY;
        Vec2 expected;
    };
    // The camera travels (10, 2) and the layer starts at (3, 1), so {90, 100} gives 3 + 9 = 12
    // across and 1 + 2 = 3 up.
    for (const Case& c : std::vector<Case>{{0, 0, {3, 1}},
                                           {50, 50, {8, 2}},
                                           {100, 100, {13, 3}},
                                           {90, 100, {12, 3}},
                                           {100, 0, {13, 1}},
                                           {50, -1, {8, 2}}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.speedY);
        test::HeroTestScene world(false);
        GameObject* cam = world.scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        GameObject* layer = world.scene().CreateGameObject("Far hills");
        layer->transform().SetPosition({3, 1});
        auto* follow = layer->AddComponent<FollowPlayerOffset>();
        follow->speed = c.speed;
        follow->speedY = c.speedY;
        // Runs while the camera is still at its starting place, so the move that follows counts as
        // travel.
        world.Step();
        cam->transform().SetPosition({10, 2});
        world.Step();
        EXPECT_NEAR(layer->transform().position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(layer->transform().position().y, c.expected.y, 1e-4f);
    }
}

TEST(SetLayerFollowPlayer, SortsWithThePlayersLayer) {
    Level level({6, 2});
    GameObject* fx = level.world.scene().CreateGameObject("Aura");
    auto* own = fx->AddComponent<SpriteRenderer>();
    // Parented to the aura, to show that renderers further down the hierarchy are set as well.
    GameObject* child = level.world.scene().CreateGameObject("Spark", &fx->transform());
    auto* nested = child->AddComponent<SpriteRenderer>();
    fx->AddComponent<SetLayerFollowPlayer>();
    level.world.Step();
    EXPECT_EQ(own->sortingLayerName, "Player");
    EXPECT_EQ(nested->sortingLayerName, "Player");
    level.player->PausePlayer(true);  // a playing player puts itself back on "Player"
    level.player->gameObject().SetLayer(Layers::NameToLayer("Enemies"));
    level.world.Step();
    // The change came after the first frame, so the layer must be read again later, not just once
    // at the start.
    EXPECT_EQ(nested->sortingLayerName, "Enemies");
}

}  // namespace
}  // namespace ms
