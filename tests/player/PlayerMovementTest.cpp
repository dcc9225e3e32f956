/*
 * Drives the hero through the motor test level in frames of 1/60 s and compares its speed,
 * position and state with values worked out by hand. A test builds its own world, places the hero,
 * gives it the calls a player's input would make, steps the engine and then reads the result.
 * Those calls mostly set speed or input at once, while position and contacts change only when a
 * frame runs, so the order of call, step and check matters. Tests that need camera limits or a
 * running game use LevelWithCamera. The last test checks the wiring of the shipped prefab.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "camera/CameraFollow.h"
#include "camera/CameraPlay_Shake.h"
#include "core/GameManager.h"
#include "core/LevelMapType.h"
#include "mechanics/Controller2D.h"
#include "mechanics/GhostSprites.h"
#include "platform/animation/Animator.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/HeroTestScene.h"
#include "player/Player.h"

namespace ms {
namespace {

// Frame counts, peak heights and tolerances below all assume this step; at another frame rate they
// would have to be worked out again.
constexpr float kDt = 1.f / 60.f;

float Feet(const Player& p) {
    return p.transform().position().y;
}
float X(const Player& p) {
    return p.transform().position().x;
}
// Refers to the motor's live contact data, which changes with the frames, so it is fetched again
// for each check.
const Controller2D::CollisionInfo& Contacts(const Player& p) {
    return p.controller->collisions;
}

// Lets the player settle on the ground under its feet.
void Settle(test::HeroTestScene& world, Player& p, int frames = 10) {
    // The ground state comes from frames that have run, so a jump test has to settle first. A
    // failed assertion here leaves only this helper; the calling test carries on with the failure
    // recorded.
    world.Step(frames);
    ASSERT_TRUE(p.isGrounded());
}

// The three numbers follow from a jump height of 3 reached in 0.4 s and a smallest height of 1:
// gravity is 2 x 3 / 0.4² = 37.5 downwards, the full take-off 37.5 x 0.4 = 15, and the short one
// sqrt(2 x 37.5 x 1) = 8.66.
TEST(PlayerJump, DerivedConstantsWithTheDefaults) {
    test::HeroTestScene world;
    Player* p = world.AddPlayer(world.Marker("FlatFloor"));
    EXPECT_FLOAT_EQ(p->gravity, -37.5f);
    EXPECT_FLOAT_EQ(p->maxJumpVelocity, 15);
    EXPECT_NEAR(p->minJumpVelocity, 8.660254f, 1e-5f);
}

TEST(PlayerJump, HeldAndTappedJumps) {
    struct Case {
        const char* name;
        bool release;  // JumpOff right after Jump
        float peak;    // at 60 fps: the continuous height minus g x dt x T / 2
        float apexTime;
        float fastestRise;
    };
    // Held: 3 units at 0.4 s in continuous time; the frame integration peaks at 2.875.
    // Released at once: capped at sqrt(2 x 37.5 x 1) = 8.66, height 1 (0.928 by frames).
    const float minJump = std::sqrt(2 * 37.5f);
    // The held loss is 37.5 / 60 x 0.4 / 2 = 0.125, so 3 becomes 2.875. The tapped jump peaks
    // after 8.66 / 37.5 = 0.23 s and loses 0.072.
    const std::vector<Case> cases = {
        {"held", false, 2.875f, 0.4f, 15},
        {"tapped", true, 1 - minJump * kDt / 2, minJump / 37.5f, minJump},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        Player* p = world.AddPlayer(world.Marker("FlatFloor"));
        Settle(world, *p);
        // Measured after settling, so a small resting offset from the ground line does not count
        // towards the peak.
        const float ground = Feet(*p);
        p->Jump();
        if (c.release) p->JumpOff();
        // No frame has run yet, so this shows that JumpOff cuts the rising speed at the moment of
        // the call.
        EXPECT_LE(p->velocity.y, c.fastestRise + 1e-4f);
        float peak = ground;
        int apexFrame = 0;
        // 60 frames outlast the longest flight of about 0.8 s, so the same loop also brings the
        // hero back down for the landing checks.
        for (int f = 1; f <= 60; ++f) {
            world.Step();
            // The strict comparison keeps the first frame at the greatest height.
            if (Feet(*p) > peak) {
                peak = Feet(*p);
                apexFrame = f;
            }
        }
        EXPECT_NEAR(peak - ground, c.peak, 0.01f);
        EXPECT_NEAR(apexFrame * kDt, c.apexTime, 1.01f * kDt);
        EXPECT_TRUE(p->isGrounded());
        EXPECT_NEAR(Feet(*p), ground, 0.01f);
    }
}

// How many air jumps the player gets after reaching the air in a given way.
TEST(PlayerJump, AirJumpCounter) {
    struct Case {
        const char* name;
        int numberOfJumpMax;
        const char* marker;
        Vec2 offset;
        // Brings the player into the air; runs after it settled.
        std::function<void(test::HeroTestScene&, Player&)> intoTheAir;
        int airJumps;
    };
    // Leaving by a jump uses one of the allowed jumps, so numberOfJumpMax - 1 remain: 1 of 2, 2 of
    // 3, 0 of 1.
    auto groundJump = [](test::HeroTestScene& w, Player& p) {
        p.Jump();
        w.Step(5);
    };
    // The hero starts at x 35.5 on the plateau at y 4 and has 1.5 units to walk to the cliff at x
    // 37. Leaving this way gives no air jump at all, even with a maximum of 2.
    auto walkOffLedge = [](test::HeroTestScene& w, Player& p) {
        p.MoveRight();
        for (int i = 0; i < 120 && p.isGrounded(); ++i) w.Step();
        w.Step(2);
        p.StopMove();
    };
    auto wallJump = [](test::HeroTestScene& w, Player& p) {
        // Falling beside the plain wall while pushing towards it, then jumping off it.
        p.transform().SetPosition({65.6f, 7});
        p.MoveRight();
        // The slide begins only after some frames of falling against the wall, so the loop waits
        // for it, with a bound in case it never comes.
        for (int i = 0; i < 30 && !p.wallSliding; ++i) w.Step();
        ASSERT_TRUE(p.wallSliding);
        p.Jump();
        w.Step(3);
    };
    // Jumps first and dashes in the air. The counts match those of a plain ground jump, so the
    // dash itself costs no jump.
    auto dash = [](test::HeroTestScene& w, Player& p) {
        p.Jump();
        w.Step(5);
        p.Dogge(false);
        for (int i = 0; i < 40 && p.isDogging(); ++i) w.Step();
        ASSERT_FALSE(p.isDogging());
    };
    // SetForce lifts the hero without Jump, yet one air jump of two is expected to remain, as
    // after a ground jump.
    auto spring = [](test::HeroTestScene& w, Player& p) {
        p.SetForce({0, 12}, true);
        w.Step(5);
    };
    const std::vector<Case> cases = {
        {"ground jump, 2", 2, "FlatFloor", {}, groundJump, 1},
        {"ground jump, 3", 3, "FlatFloor", {}, groundJump, 2},
        {"ground jump, 1", 1, "FlatFloor", {}, groundJump, 0},
        {"walking off a ledge", 2, "Slope30", {8.5f, 2}, walkOffLedge, 0},
        {"a wall jump", 2, "PlainWall", {}, wallJump, 0},
        {"after a dash", 2, "FlatFloor", {}, dash, 1},
        {"after a dash, 3", 3, "FlatFloor", {}, dash, 2},
        {"a spring push", 2, "FlatFloor", {}, spring, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        Player* p = world.AddPlayer(world.Marker(c.marker) + c.offset,
                                    [&](Player& pl) { pl.numberOfJumpMax = c.numberOfJumpMax; });
        Settle(world, *p);
        c.intoTheAir(world, *p);
        ASSERT_FALSE(p->isGrounded());
        int airJumps = 0;
        // Four attempts are more than the largest expected count of 2, so a jump too many would be
        // noticed.
        for (int attempt = 0; attempt < 4; ++attempt) {
            p->velocity.y = -1;  // falling, so a jump is visible as a new upward speed
            p->Jump();
            // Air jumps take off at exactly minJumpVelocity, while a ground jump uses
            // maxJumpVelocity and is not counted. The speed is read before any frame runs, so the
            // exact comparison holds.
            if (p->velocity.y == p->minJumpVelocity) ++airJumps;
            world.Step(2);
            // A jump from the ground would open a fresh count, so the attempts stop at a landing.
            if (p->isGrounded()) break;
        }
        EXPECT_EQ(airJumps, c.airJumps);
    }
}

// Falling beside a wall 10 high while doing something with the direction input.
struct WallCase {
    const char* name;
    const char* marker;
    float faceX;   // the wall's left face
    float inputX;  // while on the wall: 1 pushes towards it, 0 lets go, -1 pushes away
    bool slides;
    // Given as a positive number, while falling speeds are negative: 0.15 means velocity.y may not
    // go below -0.15.
    float cap;           // fastest fall while on the wall
    bool holdsStill;     // the feet do not move while clinging
    // Negative is to the left, away from these walls, which all stand to the hero's right.
    float pushOffSpeed;  // velocity.x when the cling ends (0: it does not end by itself)
};

// The hero starts at y 11 beside a wall and pushes right until it clings; only then is the input
// of the case applied. A cling that ends by itself does so after 0.25 s. Pushing towards the wall
// and letting go differ in the fall cap and in the speed of the push-off, and pushing away does
// not end the cling.
TEST(PlayerWall, SlideStickAndPushOff) {
    const std::vector<WallCase> cases = {
        {"pushing towards a plain wall", "PlainWall", 66, 1, true, 0.15f, false, -2},
        {"letting go of a plain wall", "PlainWall", 66, 0, true, 0.5f, false, -1},
        {"pushing away from a plain wall", "PlainWall", 66, -1, true, 0.3f, false, 0},
        {"pushing towards a stick wall", "StickWall", 74, 1, true, 0.15f, true, -2},
        {"a no-sliding wall", "NoSlidingWall", 82, 1, false, 0, false, 0},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        // 0.4 left of the wall's face, close enough to touch it early in the fall.
        Player* p = world.AddPlayer({c.faceX - 0.4f, 11});
        p->MoveRight();
        if (!c.slides) {
            // 25 frames of free fall cover about 3.3 units, so from y 11 the hero is still well
            // above the floor and the speed is not cut by a landing.
            for (int i = 0; i < 25; ++i) {
                world.Step();
                EXPECT_FALSE(p->wallSliding);
            }
            EXPECT_TRUE(Contacts(*p).right);
            EXPECT_LT(p->velocity.y, -12);  // falling freely: 37.5 x 25 / 60
            continue;
        }
        for (int frame = 0; frame < 40 && !p->wallSliding; ++frame) world.Step();
        ASSERT_TRUE(p->wallSliding);
        EXPECT_TRUE(Contacts(*p).right);
        // The case that pushes towards the wall needs no call, since the MoveRight from the start
        // is still in force.
        if (c.inputX < 0)
            p->MoveLeft();
        else if (c.inputX == 0)
            p->StopMove();
        // Pushing away turns the player, which Flip refuses while sliding: it still faces the wall.
        EXPECT_TRUE(p->isFacingRight);

        const float clingStart = Time::time();
        const float startFeet = Feet(*p);
        // Stays -1 if the cling outlasts the loop, which is what the pushing-away case expects.
        float endTime = -1;
        float endSpeed = 0;
        // Stops just above the floor at y 2, because landing would end the slide for a different
        // reason.
        for (int i = 0; i < 60 && Feet(*p) > 2.01f; ++i) {
            world.Step();
            if (!p->wallSliding) {
                endTime = Time::time() - clingStart;
                endSpeed = p->velocity.x;
                break;
            }
            EXPECT_GE(p->velocity.y, -c.cap - 1e-5f);
            // The first frame may still shift the hero a little; from the second on a stick wall
            // has to hold it in place.
            if (c.holdsStill && i > 0) EXPECT_NEAR(Feet(*p), startFeet, 1e-4f);
        }
        if (c.pushOffSpeed != 0) {
            // The timer is checked once per frame, so the end may be seen up to a frame late,
            // hence one and a half frames of tolerance.
            EXPECT_NEAR(endTime, 0.25f, 1.5f * kDt);
            EXPECT_FLOAT_EQ(endSpeed, c.pushOffSpeed);
            EXPECT_FALSE(p->isFacingRight);  // turned away from the wall
        } else {
            EXPECT_LT(endTime, 0) << "the cling ended by itself after " << endTime << " s";
        }
    }
}

// The three jump vectors are given different values, so the resulting speed tells which one was
// used. The x parts are written as positive lengths and come out negative, since the wall is on
// the right: {3, 14} becomes {-3, 14}.
TEST(PlayerWall, WallJumpsByInput) {
    struct Case {
        const char* name;
        float inputX;
        bool climb;
        Vec2 expected;  // for a wall on the right: x away from it is negative
        bool turns;
    };
    const std::vector<Case> cases = {
        {"climbing jump", 1, true, {-3, 14}, false},
        {"pushing towards without climbing leaps", 1, false, {-6, 13}, true},
        {"no input jumps off", 0, true, {-4, 9}, true},
        {"pushing away leaps", -1, true, {-6, 13}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        Player* p = world.AddPlayer({65.6f, 9}, [&](Player& pl) {
            pl.wallSlideJumpUp = c.climb;
            pl.wallJumpClimb = {3, 14};
            pl.wallJumpOff = {4, 9};
            pl.wallLeap = {6, 13};
        });
        p->MoveRight();
        for (int i = 0; i < 40 && !p->wallSliding; ++i) world.Step();
        ASSERT_TRUE(p->wallSliding);
        world.Step(2);
        // Written straight into the input instead of calling MoveLeft, so a turn seen below can
        // only come from the jump.
        if (c.inputX < 0) p->input = {-1, 0};
        if (c.inputX == 0) p->StopMove();
        p->Jump();
        EXPECT_FALSE(p->wallSliding);
        EXPECT_FALSE(p->allowCheckWall);
        // A wall jump leaves no air jump, which agrees with the wall row of the AirJumpCounter
        // table.
        EXPECT_EQ(p->numberOfJumpLeft, 0);
        // No frame has run since Jump, so gravity and damping have not yet changed the vector.
        EXPECT_FLOAT_EQ(p->velocity.x, c.expected.x);
        EXPECT_FLOAT_EQ(p->velocity.y, c.expected.y);
        EXPECT_EQ(p->isFacingRight, !c.turns);
    }
}

TEST(PlayerLanding, HeavyLandingBlocksMovingJumpingAndTurning) {
    struct Case {
        float dropHeight;
        bool heavy;
    };
    // Falling from 10 takes 0.73 s; from 28, 1.22 s.
    for (const Case& c : std::vector<Case>{{10, false}, {28, true}}) {
        SCOPED_TRACE(c.dropHeight);
        test::HeroTestScene world;
        // The shake is a component put on the camera, so without a camera object there would be
        // nothing to look at.
        GameObject* cam = world.scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        Player* p = world.AddPlayer(world.Marker("FlatFloor") + Vec2{0, c.dropHeight});
        for (int i = 0; i < 120 && !p->isGrounded(); ++i) world.Step();
        ASSERT_TRUE(p->isGrounded());
        // The landing frame shook the camera (0.1 s: still running one frame later).
        EXPECT_EQ(cam->GetComponent<CameraPlay_Shake>() != nullptr, c.heavy);
        world.Step();
        EXPECT_EQ(p->forceStannding, c.heavy);
        const float x = X(*p);
        p->MoveLeft();
        // Read right after MoveLeft: a normal landing lets the hero turn at once, a heavy one does
        // not.
        const bool facing = p->isFacingRight;
        p->Jump();
        // Twenty frames are 0.33 s, inside the 1 s block after a heavy landing, and short enough
        // that a normal jump of 0.8 s is still in the air.
        world.Step(20);
        if (c.heavy) {
            EXPECT_TRUE(p->isGrounded());
            EXPECT_FLOAT_EQ(X(*p), x);
            EXPECT_TRUE(facing);  // MoveLeft could not turn
            // After fd_timeIdle (1 s) the player may act again.
            world.Step(45);
            // 1 + 20 + 45 = 66 frames since the landing are 1.1 s, just past the block.
            EXPECT_FALSE(p->forceStannding);
            p->Jump();
            world.Step(5);
            EXPECT_FALSE(p->isGrounded());
        } else {
            EXPECT_FALSE(facing);
            EXPECT_FALSE(p->isGrounded());
            EXPECT_LT(X(*p), x);
        }
    }
}

// A level camera with limits, and the level controller playing.
struct LevelWithCamera {
    // Holds the engine whose scene the three pointers below refer to, so they are valid only as
    // long as this object.
    test::HeroTestScene world;
    CameraFollow* camera = nullptr;
    GameManager* game = nullptr;
    Player* player = nullptr;

    // `left`, `right` and `down` are world coordinates passed to the camera as its limits. The
    // order matters: the hero is set back to `feet` only after the 40 frames (0.67 s) in which the
    // controller moves it to the start marker, and State is then set to Playing directly. The last
    // 5 frames let it settle there.
    LevelWithCamera(Vec2 feet, float left, float right, float down) {
        GameObject* cam = world.scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        camera = cam->AddComponent<CameraFollow>();
        camera->limitLeft = left;
        camera->limitRight = right;
        camera->limitDown = down;
        camera->focusAreaSize = {2, 3};
        game = world.scene().CreateGameObject("GameManager")->AddComponent<GameManager>();
        player = world.AddPlayer(feet);
        game->Player = player;
        // The controller puts the player on the start marker 0.5 s after creation.
        world.Step(40);
        player->transform().SetPosition(feet);
        game->State = GameManager::GameState::Playing;
        world.Step(5);
    }
};

TEST(PlayerLimits, CameraLimitsAreWalls) {
    struct Case {
        const char* name;
        float inputX;
        float left, right;
    };
    // The limit ahead is 2.5 units away from x 6.5, while the other one is far off. In 120 frames
    // at 3 units a second the hero would walk almost 6 units, so without the limit it would
    // clearly go past.
    for (const Case& c : std::vector<Case>{{"left", -1, 4, 1000}, {"right", 1, -6, 9}}) {
        SCOPED_TRACE(c.name);
        LevelWithCamera level({6.5f, 2}, c.left, c.right, -3);
        Player* p = level.player;
        if (c.inputX < 0)
            p->MoveLeft();
        else
            p->MoveRight();
        level.world.Step(120);
        // The test reads the corners of the last move's start, which lag the box by a
        // frame: it may pass the limit by up to two frames' travel.
        const auto& o = p->controller->raycastOrigins;
        // Two frames at 3 units a second are 2 x 3 / 60 = 0.1. The checks work from both sides:
        // the hero must have reached the limit and may not be further past it than this.
        const float step = 2 * p->moveSpeed * kDt;
        if (c.inputX < 0) {
            EXPECT_LE(o.bottomLeft.x, c.left + 1e-4f);
            EXPECT_GE(o.bottomLeft.x, c.left - step - 1e-3f);
        } else {
            EXPECT_GE(o.bottomRight.x, c.right - 1e-4f);
            EXPECT_LE(o.bottomRight.x, c.right + step + 1e-3f);
        }
    }
}

// The lower limit at y 1 is one unit below the floor. After falling that far the hero moves at
// about 8.7 units a second, or 0.14 a frame, so seeing it within two frames keeps it inside the
// 0.3 allowed below.
TEST(PlayerLimits, FallingBelowTheLowerLimitEndsTheRun) {
    LevelWithCamera level({6, 2}, -6, 1000, 1);
    Player* p = level.player;
    EXPECT_EQ(level.game->State, GameManager::GameState::Playing);
    p->controller->HandlePhysic = false;  // fall through the floor into the pit
    for (int i = 0; i < 60 && level.game->State == GameManager::GameState::Playing; ++i) level.world.Step();
    EXPECT_NE(level.game->State, GameManager::GameState::Playing);
    EXPECT_LT(p->controller->raycastOrigins.bottomLeft.y, 1);
    EXPECT_GT(p->controller->raycastOrigins.bottomLeft.y, 1 - 0.3f);
    EXPECT_TRUE(p->isDead);
}

TEST(PlayerRun, RunnerLevelsAndTheFinishRunOut) {
    struct Case {
        const char* name;
        float mulSpeedc;
        bool runner;
        bool finish;
        float speed;
    };
    // No case presses a direction, so any speed comes from the forced run. The boost multiplies
    // it: 3 x 1.5 = 4.5.
    const std::vector<Case> cases = {
        {"runner", 1, true, false, 3},
        {"runner with a speed boost", 1.5f, true, false, 4.5f},
        {"finish run-out", 1, false, true, 3},
        {"neither", 1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWithCamera level({6, 2}, -6, 1000, -3);
        Player* p = level.player;
        p->mulSpeedc = c.mulSpeedc;
        p->forceRunning = c.runner;
        if (c.finish) level.game->State = GameManager::GameState::Finish;
        const float x = X(*p);
        level.world.Step(60);
        EXPECT_NEAR(p->velocity.x, c.speed, 0.01f);
        // After 60 frames the slower run has covered nearly 3 units, so 1 unit tells running from
        // standing without depending on the time to get up to speed.
        EXPECT_EQ(X(*p) > x + 1, c.speed > 0);
    }
}

// The forced run starts with play, stops with death and comes back with a continue, which
// raises no new IPlay; in a normal level none of the three makes the hero run.
TEST(PlayerRun, ARunnerLevelRunsAgainAfterAContinue) {
    for (const bool runner : {true, false}) {
        SCOPED_TRACE(runner ? "runner level" : "normal level");
        LevelWithCamera level({6, 2}, -6, 1000, -3);
        Player* p = level.player;
        auto* type = level.world.scene().CreateGameObject("Level")->AddComponent<LevelMapType>();
        type->controllerType = runner ? LevelMapType::CONTROLLER::RUNNER : LevelMapType::CONTROLLER::PLATFORM;
        // The level type is added after the hero already started playing, so play is announced
        // once more for it to take effect.
        p->IPlay();
        level.world.Step(30);
        EXPECT_NEAR(p->velocity.x, runner ? 3 : 0, 0.01f);
        p->Kill();
        EXPECT_FALSE(p->forceRunning);
        level.world.Step(30);
        const Vec2 checkpoint{6, 2};
        p->RespawnAt(checkpoint);
        // Checked before any frame runs: RespawnAt itself has to restore the run, and in a normal
        // level it must not start one.
        EXPECT_EQ(p->forceRunning, runner);
        level.world.Step(60);
        EXPECT_NEAR(p->velocity.x, runner ? 3 : 0, 0.01f);
        EXPECT_EQ(X(*p) > checkpoint.x + 1, runner);
    }
}

// Turning takes effect in the call itself, before a frame runs, and mirrors the hero by a negative
// x scale. The speed only follows over the next frames; 60 % of -3 is -1.8, between the bounds
// used after 6 frames.
TEST(PlayerMove, TurningAndDampedSpeed) {
    test::HeroTestScene world;
    Player* p = world.AddPlayer(world.Marker("FlatFloor"));
    Settle(world, *p);
    EXPECT_TRUE(p->isFacingRight);
    p->MoveLeft();
    EXPECT_FALSE(p->isFacingRight);
    EXPECT_LT(p->transform().localScale().x, 0);
    // Critically damped towards -3 with 0.1 s on the ground: about 60 % after 0.1 s,
    // there after 0.5 s, never past it.
    world.Step(6);
    EXPECT_LT(p->velocity.x, -1.5f);
    EXPECT_GT(p->velocity.x, -2.5f);
    float fastest = 0;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        // Moving left makes speeds negative, so the smallest value is the fastest one.
        fastest = std::min(fastest, p->velocity.x);
    }
    EXPECT_NEAR(p->velocity.x, -3, 0.01f);
    EXPECT_GE(fastest, -3.f - 1e-5f);
    EXPECT_EQ(Contacts(*p).faceDir, -1);
    p->StopMove();
    p->Flip();
    EXPECT_TRUE(p->isFacingRight);
    EXPECT_EQ(Contacts(*p).faceDir, -1);  // the motor follows the motion, not the facing
}

// The trace's "vx" is the speed the hero moves at: pushing against a wall it stands still
// though its run speed is kept; running free it is the run speed.
TEST(PlayerMove, TheTraceTellsNoSpeedAgainstAWall) {
    for (const bool atWall : {false, true}) {
        SCOPED_TRACE(atWall);
        test::HeroTestScene world;
        Player* p = world.AddPlayer(atWall ? Vec2{65, 2} : world.Marker("FlatFloor"));
        Settle(world, *p);
        p->MoveRight();
        world.Step(40);
        const nlohmann::json frame = Trace::BuildFrame();
        ASSERT_TRUE(frame.contains("player"));
        EXPECT_GT(p->velocity.x, 2.9f) << "the run speed is kept either way";
        EXPECT_NEAR(frame["player"]["vx"].get<float>(), atWall ? 0.f : p->velocity.x, 1e-4f);
    }
}

TEST(PlayerMove, NotPlayingIgnoresMoves) {
    test::HeroTestScene world;
    Player* p = world.AddPlayer(world.Marker("FlatFloor"));
    p->PausePlayer(true);
    p->MoveLeft();
    p->Jump();
    EXPECT_TRUE(p->isFacingRight);
    EXPECT_EQ(p->input.x, 0);
    // A jump that got through would show as 15 upwards. The check allows any value up to 0, so a
    // small downward speed at rest does not matter.
    EXPECT_LE(p->velocity.y, 0);
}

// The hero is let down from 0.2 above the board's top at y 4 and comes to rest on it. The drop to
// the ground at y 2 takes about 0.33 s, or 20 frames, so 40 are ample.
TEST(PlayerMove, FallDownDropsThroughAOneWayPlatform) {
    test::HeroTestScene world;
    Player* p = world.AddPlayer(world.Marker("OneWay") + Vec2{0, 2.2f});
    Settle(world, *p, 30);
    EXPECT_NEAR(Feet(*p), 4, 0.02f);
    p->FallDown();
    world.Step(40);
    EXPECT_NEAR(Feet(*p), 2, 0.02f);
}

TEST(PlayerMove, AnimationParametersFollowTheMotion) {
    test::HeroTestScene world;
    Player* p = world.AddPlayer(world.Marker("FlatFloor"));
    Animator* a = p->anim.Get();
    ASSERT_NE(a, nullptr);
    Settle(world, *p);
    p->MoveRight();
    world.Step(10);
    p->Jump();
    for (int i = 0; i < 8; ++i) {
        // Speed and ground state are read before the frame, because the animator gets the values
        // from before that frame's move. Reading them after the step would be one frame off during
        // the jump.
        const Vec2 v = p->velocity;
        const bool grounded = p->isGrounded();
        world.Step();
        EXPECT_FLOAT_EQ(a->GetFloat("speed"), std::fabs(v.x));
        EXPECT_FLOAT_EQ(a->GetFloat("height_speed"), v.y);
        EXPECT_EQ(a->GetBool("isGrounded"), grounded);
        EXPECT_FALSE(a->GetBool("isWall"));
    }
}

// Freezing in mid-air with a speed set shows that gravity and the old speed are both dropped. The
// position must match exactly after 30 frames. Released, the hero falls 3 units in about 0.4 s,
// within the 60 frames given.
TEST(PlayerMove, FrozenStopsEverything) {
    test::HeroTestScene world;
    Player* p = world.AddPlayer(world.Marker("FlatFloor") + Vec2{0, 3});
    p->velocity = {2, 5};
    p->Frozen(true);
    const Vec2 at = p->transform().position();
    world.Step(30);
    EXPECT_EQ(p->transform().position(), at);
    EXPECT_EQ(p->velocity, (Vec2{0, 0}));
    EXPECT_FALSE(p->anim->enabled());
    p->Frozen(false);
    world.Step(60);
    EXPECT_TRUE(p->isGrounded());
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

TEST(PlayerPrefab, TheShippedHeroIsWired) {
    test::HeroTestScene world;
    // Started after the world is built and before the hero is added, so the lines checked come
    // from loading the hero and its first frame. A line at another level than Info fails the test
    // and shows its text.
    LogCapture log;
    Player* p = world.AddPlayer(world.Marker("FlatFloor"));
    ASSERT_NE(p, nullptr);
    for (const LogLine& l : log.Lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
    EXPECT_TRUE(p->controller);
    EXPECT_TRUE(p->anim);
    EXPECT_EQ(p->anim->controller, "animations/hero1.controller.json");
    EXPECT_NE(p->anim->controllerAsset(), nullptr);
    ASSERT_NE(p->ghostSprite(), nullptr);
    // The trail has to copy the same sprite the hero is drawn with; one pointing elsewhere would
    // leave ghosts of something else.
    EXPECT_EQ(p->ghostSprite()->character.Get(), p->imageCharacterSprite.Get());
    EXPECT_TRUE(p->checkWallUp && p->checkWallDown && p->centerPoint && p->blockHitFxPos);
    EXPECT_TRUE(p->JumpEffect && p->landingFX && p->HurtEffect && p->respawnFX && p->blockHitFx);
    EXPECT_EQ(p->jumpSound.size(), 3u);
    EXPECT_FALSE(p->landSound.empty() || p->wallSlideSound.empty() || p->fb_sound.empty() ||
                 p->soundDogge.empty());
    // The sound source already holds the wall-slide clip and loops it, since a slide lasts for an
    // open time.
    EXPECT_EQ(p->soundFx->clip, p->wallSlideSound);
    EXPECT_TRUE(p->soundFx->loop);
    EXPECT_EQ(p->gameObject().layer(), Layers::NameToLayer("Player"));
    // The player keeps its own copy of the motor's collision mask, and after the first frame the
    // two have to agree.
    EXPECT_EQ(p->_collisionMaskStore, p->controller->collisionMask);
    EXPECT_FALSE(p->ghostSprite()->allowGhost());
}

}  // namespace
}  // namespace ms
