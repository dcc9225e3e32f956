#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "camera/CameraFollow.h"
#include "camera/CameraPlay_Shake.h"
#include "core/GameManager.h"
#include "mechanics/Controller2D.h"
#include "platform/input/ControlPath.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Scene.h"
#include "player/HeroTestScene.h"
#include "player/Player.h"

namespace ms {
namespace {

constexpr float kDt = 1.f / 60.f;
constexpr float kSize = 5.625f;               // the level camera's orthographic size
constexpr float kHalfWidth = kSize * 16 / 9;  // 10 units

// The hero on the test level with the level camera following it.
struct Followed {
    test::HeroTestScene world;
    Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
    GameManager* game = nullptr;
    Player* player = nullptr;

    explicit Followed(Vec2 feet, const std::function<void(CameraFollow&)>& configure = {},
                      bool withGame = false) {
        GameObject* cam = world.scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({feet.x, 5});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = kSize;
        follow = cam->AddComponent<CameraFollow>();
        follow->focusAreaSize = {2, 3};
        follow->limitLeft = -100;
        follow->limitDown = -100;
        follow->verticalSmoothTime = 0.2f;
        follow->lookSmoothTimeX = 0.5f;
        if (configure) configure(*follow);
        if (withGame) game = world.scene().CreateGameObject("GameManager")->AddComponent<GameManager>();
        player = world.AddPlayer(feet);
        if (game) {
            game->Player = player;
            world.Step(40);  // past the controller's start-point placement
            player->transform().SetPosition(feet);
            game->State = GameManager::GameState::Playing;
        }
        world.Step(2);
    }
    Bounds2D Box() const { return player->controller->boxcollider->bounds(); }
    Vec2 CameraAt() const { return camera->transform().position(); }
};

TEST(CameraFollowFocusArea, StandsOnTheFeetAndIsPushedAlong) {
    CameraFollow::FocusArea area({-0.3f, 1}, {0.3f, 2.3f}, {2, 3});
    EXPECT_FLOAT_EQ(area.left, -1);
    EXPECT_FLOAT_EQ(area.right, 1);
    EXPECT_FLOAT_EQ(area.bottom, 1);
    EXPECT_FLOAT_EQ(area.top, 4);
    EXPECT_EQ(area.centre, (Vec2{0, 2.5f}));
    struct Case {
        Vec2 min, max;
        Vec2 shift;
    };
    // Each case moves the area left by the previous cases.
    const std::vector<Case> cases = {
        {{0.2f, 1}, {0.8f, 2.3f}, {0, 0}},        // inside: nothing
        {{0.5f, 1}, {1.1f, 2.3f}, {0.1f, 0}},     // past the right side
        {{-1.5f, 1}, {-0.9f, 2.3f}, {-0.6f, 0}},  // past the left side
        {{-1.5f, 3}, {-0.9f, 4.5f}, {0, 0.5f}},   // above the top
        {{-1.5f, 0}, {-0.9f, 1.3f}, {0, -1.5f}},  // below the bottom
    };
    for (const Case& c : cases) {
        area.Update(c.min, c.max);
        EXPECT_NEAR(area.velocity.x, c.shift.x, 1e-5f);
        EXPECT_NEAR(area.velocity.y, c.shift.y, 1e-5f);
        EXPECT_FLOAT_EQ(area.centre.x, (area.left + area.right) / 2);
        EXPECT_FLOAT_EQ(area.right - area.left, 2);
        EXPECT_FLOAT_EQ(area.top - area.bottom, 3);
    }
}

TEST(CameraFollow, FollowsTheFocusAreaEveryFrame) {
    Followed f({6, 2});
    ASSERT_TRUE(f.follow->manualControl);  // the player drives it
    f.player->MoveRight();
    for (int i = 0; i < 120; ++i) {
        f.world.Step();
        const Bounds2D b = f.Box();
        const auto& area = f.follow->focusArea;
        EXPECT_LE(area.left, b.min.x + 1e-4f);
        EXPECT_GE(area.right, b.max.x - 1e-4f);
        EXPECT_LE(area.bottom, b.min.y + 1e-4f);
        EXPECT_GE(area.top, b.max.y - 1e-4f);
        // x: the focus centre plus the look-ahead, this frame (no smoothing of its own).
        EXPECT_NEAR(f.CameraAt().x, area.centre.x + f.follow->currentLookAheadX, 1e-4f);
    }
    EXPECT_GT(f.CameraAt().x, 10);
}

TEST(CameraFollow, StaysInsideItsLimits) {
    struct Case {
        const char* name;
        float left, right, down, up;
        Vec2 feet;
        float x, y;  // where the camera must end
    };
    const std::vector<Case> cases = {
        {"free", -100, 1000, -100, 1000, {30, 2}, 30, 3.5f},
        {"left limit", 25, 1000, -100, 1000, {30, 2}, 25 + kHalfWidth, 3.5f},
        {"right limit", -100, 35, -100, 1000, {30, 2}, 35 - kHalfWidth, 3.5f},
        {"bottom limit", -100, 1000, 0, 1000, {30, 2}, 30, kSize},
        {"top limit", -100, 1000, -100, 7, {30, 2}, 30, 7 - kSize},
        // Between the bounds 35 (left + half width) and 30 (right - half width): the lower wins.
        {"narrower than the view: the left bound", 25, 40, -100, 1000, {32, 2}, 25 + kHalfWidth, 3.5f},
        {"lower than the view: the bottom bound", -100, 1000, 0, 8, {30, 2}, 30, kSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Followed f(c.feet, [&](CameraFollow& cf) {
            cf.limitLeft = c.left;
            cf.limitRight = c.right;
            cf.limitDown = c.down;
            cf.limitUp = c.up;
            cf.followY = true;
        });
        f.world.Step(120);
        EXPECT_NEAR(f.CameraAt().x, c.x, 1e-3f);
        // The focus area's centre: 1.5 above the feet (3 high, standing on them).
        EXPECT_NEAR(f.CameraAt().y, c.y, 2e-3f);
        EXPECT_GE(f.CameraAt().x, f.follow->_min.x + kHalfWidth - 1e-4f);
        EXPECT_GE(f.CameraAt().y, f.follow->_min.y + kSize - 1e-4f);
    }
}

TEST(CameraFollow, WithoutFollowYTheHeightNeverChanges) {
    Followed f({6, 2});
    const float height = f.CameraAt().y;
    f.player->Jump();
    f.world.Step(20);
    f.player->MoveRight();
    f.world.Step(60);
    EXPECT_FLOAT_EQ(f.CameraAt().y, height);
}

TEST(CameraFollow, TheHeightIsSmoothed) {
    Followed f({6, 2}, [](CameraFollow& cf) { cf.followY = true; });
    f.world.Step(120);
    const float rest = f.CameraAt().y;
    EXPECT_NEAR(rest, 3.5f, 1e-3f);
    // Teleported 6 units up: the area jumps, the camera glides.
    f.player->transform().SetPosition({6, 8});
    f.world.Step();
    EXPECT_GT(f.CameraAt().y, rest);
    EXPECT_LT(f.CameraAt().y, rest + 2);
}

TEST(CameraFollow, LookAheadCreepsOnTheSideOfTheLastMoveOrFreezes) {
    struct Case {
        const char* name;
        bool turnAround;
        bool reachesFull;
    };
    for (const Case& c :
         std::vector<Case>{{"facing the way it moved", false, true}, {"turned around", true, false}}) {
        SCOPED_TRACE(c.name);
        Followed f({6, 2}, [](CameraFollow& cf) { cf.lookAheadDstX = 4; });
        f.player->MoveRight();
        f.world.Step(40);
        EXPECT_FLOAT_EQ(f.follow->targetLookAheadX, 4);  // moving with input: the full distance
        // Stopped (the damped speed needs about 0.75 s to stop moving the box at all),
        // with the look-ahead and its target pulled back to 1.
        f.player->StopMove();
        f.world.Step(90);
        ASSERT_EQ(f.follow->focusArea.velocity.x, 0);
        f.follow->targetLookAheadX = f.follow->currentLookAheadX = 1;
        if (c.turnAround) f.player->Flip();
        // The target leads by a quarter of the way left and the look-ahead follows it with
        // its 0.5 s smoothing: the gap halves about every 1.4 s.
        f.world.Step(900);
        if (c.reachesFull) {
            EXPECT_NEAR(f.follow->targetLookAheadX, 4, 0.01f);
            EXPECT_NEAR(f.follow->currentLookAheadX, 4, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(f.follow->targetLookAheadX, 1);
            EXPECT_NEAR(f.follow->currentLookAheadX, 1, 1e-3f);
        }
    }
}

TEST(CameraFollow, IdleZoomAndZoomZones) {
    Followed f(
        {6, 2}, [](CameraFollow& cf) { cf.allowAutoZoomIn = true; }, true);
    EXPECT_FLOAT_EQ(f.follow->maxSize, kSize);
    EXPECT_FLOAT_EQ(f.follow->minSize, kSize * 0.8f);
    f.world.Step(170);  // under 3 s idle
    EXPECT_FLOAT_EQ(f.camera->orthographicSize, kSize);
    f.world.Step(60);
    EXPECT_NEAR(f.camera->orthographicSize, kSize * 0.8f, 0.01f);

    // Input returns it at three times the rate: half the way in the first frame.
    f.player->MoveRight();
    f.world.Step();
    const float gap = kSize - kSize * 0.8f;
    EXPECT_NEAR(f.camera->orthographicSize, kSize - gap / 2, 0.01f);
    f.world.Step(10);
    EXPECT_NEAR(f.camera->orthographicSize, kSize, 0.01f);
    f.player->StopMove();

    // A held key counts as input too.
    auto key = ControlPath::Parse("<Keyboard>/a");
    ASSERT_TRUE(key);
    Input::Devices().SetControl(*key, true);
    f.world.Step(240);
    EXPECT_FLOAT_EQ(f.camera->orthographicSize, kSize);
    Input::Devices().SetControl(*key, false);

    // A zoom zone wins over the idle zoom, at its own slow rate; leaving returns fast.
    f.follow->ZoomIn(2.5f);
    f.world.Step(60);
    const float after1s = kSize + (2.5f - kSize) * (1 - std::pow(1 - kDt, 60.f));
    EXPECT_NEAR(f.camera->orthographicSize, after1s, 0.01f);
    f.world.Step(600);
    EXPECT_NEAR(f.camera->orthographicSize, 2.5f, 0.01f);
    f.follow->ZoomOut();
    f.world.Step(30);
    EXPECT_NEAR(f.camera->orthographicSize, kSize * 0.8f, 0.02f);  // idle all along
}

TEST(CameraFollow, NotFollowingFreezesEverything) {
    Followed f({6, 2}, [](CameraFollow& cf) { cf.followY = true; });
    f.follow->SetIsFollowing(false);
    const Vec2 at = f.CameraAt();
    const float left = f.follow->focusArea.left;
    f.player->MoveRight();
    f.world.Step(60);
    EXPECT_EQ(f.CameraAt(), at);
    EXPECT_EQ(f.follow->focusArea.left, left);
    // Following again: the area jumps to hold the player at once.
    f.follow->SetIsFollowing(true);
    f.world.Step();
    EXPECT_LE(f.follow->focusArea.left, f.Box().min.x + 1e-4f);
    EXPECT_GE(f.follow->focusArea.right, f.Box().max.x - 1e-4f);
}

// The level scene's own tuning of the follow camera (data/scenes/Playing.json).
void ShippedTuning(CameraFollow& cf) {
    std::ifstream in(Paths::DataDir() / "scenes" / "Playing.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const nlohmann::json* fields = nullptr;
    for (const auto& c : scene["objects"][0]["components"])
        if (c["type"] == "CameraFollow") fields = &c["fields"];
    ASSERT_NE(fields, nullptr);
    const nlohmann::json& f = *fields;
    cf.followY = f.at("followY").get<bool>();
    cf.verticalOffset = f.at("verticalOffset").get<float>();
    cf.lookAheadDstX = f.at("lookAheadDstX").get<float>();
    cf.lookSmoothTimeX = f.at("lookSmoothTimeX").get<float>();
    cf.verticalSmoothTime = f.at("verticalSmoothTime").get<float>();
    cf.focusAreaSize = {f.at("focusAreaSize")[0].get<float>(), f.at("focusAreaSize")[1].get<float>()};
    cf.settleOnGround = f.at("settleOnGround").get<bool>();
}

// With the level's tuning, how the view moves while the hero does something for a while.
TEST(CameraFollow, TheLevelsTuningKeepsTheViewCalm) {
    struct Case {
        const char* name;
        Vec2 feet;
        void (*act)(Player&);
        int frames;
        float maxStepX, maxStepY;  // the largest move of the view in one frame
        float leadX;               // camera x - hero centre x at the end, at least (sign: side)
        float aboveFeet;           // the view's height over the hero's feet at the end (NAN: not checked)
    };
    const Case cases[] = {
        // The focus area holds a full jump: the view does not move at all.
        {"a jump in place", {6, 2}, [](Player& p) { p.Jump(); }, 90, 1e-4f, 1e-4f, 0, 3},
        // Up through the one-way board (top 2 above the floor) and onto it: the view rises
        // to the new floor, a little each frame.
        {"a jump onto a higher board", {58.5f, 2}, [](Player& p) { p.Jump(); }, 150, 1e-4f, 0.15f, 0, 3},
        {"a run to the right", {6, 2}, [](Player& p) { p.MoveRight(); }, 120, 0.1f, 1e-4f, 1.5f, NAN},
        {"a run to the left", {16, 2}, [](Player& p) { p.MoveLeft(); }, 120, 0.1f, 1e-4f, -1.5f, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Followed f(c.feet, ShippedTuning);
        f.world.Step(60);  // settled
        c.act(*f.player);
        float stepX = 0, stepY = 0;
        for (int i = 0; i < c.frames; ++i) {
            const Vec2 before = f.CameraAt();
            f.world.Step();
            stepX = std::max(stepX, std::abs(f.CameraAt().x - before.x));
            stepY = std::max(stepY, std::abs(f.CameraAt().y - before.y));
        }
        EXPECT_LE(stepX, c.maxStepX);
        EXPECT_LE(stepY, c.maxStepY);
        const float lead = f.CameraAt().x - (f.Box().min.x + f.Box().max.x) / 2;
        if (c.leadX > 0) EXPECT_GE(lead, c.leadX);
        if (c.leadX < 0) EXPECT_LE(lead, c.leadX);
        if (!std::isnan(c.aboveFeet)) {
            EXPECT_TRUE(f.player->isGrounded());
            EXPECT_NEAR(f.CameraAt().y, f.Box().min.y + c.aboveFeet, 0.02f) << "feet at " << f.Box().min.y;
        }
    }
}

TEST(CameraFollow, AShakeNeverShowsWhatLiesBeyondTheLimits) {
    Followed f({6, 2}, [](CameraFollow& cf) {
        ShippedTuning(cf);
        cf.limitLeft = 1;
        cf.limitDown = -1;
    });
    f.world.Step(30);
    const Vec2 rest = f.CameraAt();
    ASSERT_NEAR(rest.x, 1 + kHalfWidth, 1e-4f);
    ASSERT_NEAR(rest.y, 5, 1e-3f);  // 3 over the feet, 0.375 above the bottom limit's bound
    // Two shakes at once swing the picture by the sum of their sizes x 0.008 of its height.
    auto* a = f.camera->gameObject().AddComponent<CameraPlay_Shake>();
    a->Size = 2;
    a->Duration = 0.5f;
    auto* b = f.camera->gameObject().AddComponent<CameraPlay_Shake>();
    b->Size = 1.5f;
    b->Duration = 0.25f;
    const float reach = (2 + 1.5f) * CameraPlay_Shake::kSizeToPicture * 2 * kSize;
    f.world.Step();
    EXPECT_NEAR(f.CameraAt().x, 1 + kHalfWidth + reach, 1e-4f) << "in by the reach at once";
    EXPECT_NEAR(f.CameraAt().y, rest.y, 1e-4f) << "the room below was enough";
    // Both end; the view goes back to the limit gently, never by a step.
    float step = 0;
    for (int i = 0; i < 120; ++i) {
        const float before = f.CameraAt().x;
        f.world.Step();
        step = std::max(step, std::abs(f.CameraAt().x - before));
        EXPECT_GE(f.CameraAt().x, 1 + kHalfWidth - 1e-4f);
    }
    EXPECT_LE(step, CameraFollow::kShakeMarginFall * kDt + 1e-4f);
    EXPECT_NEAR(f.CameraAt().x, 1 + kHalfWidth, 1e-4f);
}

TEST(CameraFollow, TheFirstFrameStandsOnTheHero) {
    // The scene placed the camera far away; the level opens on the hero, not a glide.
    Followed f({30, 2}, [](CameraFollow& cf) {
        ShippedTuning(cf);
        cf.transform().SetPosition({-50, -50});
    });
    EXPECT_NEAR(f.CameraAt().y, 2 + 3.f, 1e-3f);
    EXPECT_NEAR(std::abs(f.CameraAt().x - 30), 0, 1.01f) << "inside the focus area's width";
}

TEST(CameraFollow, TheLimitsAreThePlayersWallsAndDeathLine) {
    Followed f(
        {6, 2}, [](CameraFollow& cf) { cf.limitLeft = 4; }, true);
    f.player->MoveLeft();
    f.world.Step(90);
    EXPECT_GE(f.player->controller->raycastOrigins.bottomLeft.x, 4 - 0.11f);
    // Raising the lower limit above the floor ends the run at once.
    f.follow->_min.y = 2.5f;
    f.world.Step(2);
    EXPECT_NE(f.game->State, GameManager::GameState::Playing);
}

}  // namespace
}  // namespace ms
