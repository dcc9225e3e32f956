#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "mechanics/Controller2D.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/HeroTestScene.h"

namespace ms {
namespace {

constexpr float kDt = 1.f / 60.f;
constexpr float kGravity = -37.5f;

// Height of the level's ground under x, for the stretches the motor cases walk on (the
// one-way board is left out: it only holds from above).
float Surface(float x) {
    const float t30 = std::tan(30 * Mathf::Deg2Rad);
    if (x >= 18 && x < 20) return 2 + (x - 18);
    if (x >= 20 && x < 24) return 4;
    if (x >= 24 && x < 26) return 4 - (x - 24);
    if (x >= 30.2679f && x < 32) return 2 + (x - 30.2679f) * t30;
    if (x >= 32 && x < 33) return 3 + (x - 32);
    if (x >= 33 && x < 37) return 4;
    if (x >= 40.8237f && x < 41) return 2 + (x - 40.8237f) * std::tan(80 * Mathf::Deg2Rad);
    if (x >= 41 && x < 44) return 3;
    if (x >= 48.8327f && x < 49) return 2 + (x - 48.8327f) * std::tan(80.5f * Mathf::Deg2Rad);
    if (x >= 49 && x < 52) return 3;
    return 2;
}

constexpr float kHalfWidth = 0.3f;  // of the test character's 0.6 x 1.3 box
constexpr float kHeight = 1.3f;

// The highest ground under the inset bottom edge of the box (the motor keeps that edge
// on a slope; the box's own corners dip into it by up to the skin width).
float GroundUnder(const Controller2D& m) {
    const float x = m.transform().position().x;
    const float from = x - kHalfWidth + RaycastController::skinWidth;
    const float to = x + kHalfWidth - RaycastController::skinWidth;
    float h = 0;
    for (int i = 0; i <= 40; ++i) h = std::max(h, Surface(from + (to - from) * static_cast<float>(i) / 40.f));
    return h;
}

float Feet(const Controller2D& m) {
    return m.transform().position().y;
}

// One frame of a simple walker: gravity, the move, vertical speed cleared on contact.
struct Walker {
    test::HeroTestScene& world;
    Controller2D* motor;
    Vec2 velocity;
    Vec2 input;
    float gravity = kGravity;

    void Frame() {
        velocity.y += gravity * kDt;
        motor->Move(velocity * kDt, input, false);
        if (motor->collisions.above || motor->collisions.below) velocity.y = 0;
        world.Step();
    }
};

struct MotorCase {
    const char* name;
    const char* marker;
    Vec2 offset;    // from the marker
    Vec2 velocity;  // starting velocity, units per second
    int frames;
    // Called after every frame; `frame` counts from 0.
    std::function<void(const Controller2D&, int frame)> eachFrame;
    // Called once at the end.
    std::function<void(const Controller2D&, Vec2 start)> atEnd;
};

class Controller2DCases : public ::testing::Test {
  protected:
    void Run(const MotorCase& c) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        const Vec2 start = world.Marker(c.marker) + c.offset;
        Controller2D* motor = world.AddCharacter(start);
        Walker w{world, motor, c.velocity, {}};
        for (int i = 0; i < c.frames; ++i) {
            w.Frame();
            if (c.eachFrame) c.eachFrame(*motor, i);
        }
        if (c.atEnd) c.atEnd(*motor, start);
    }
};

// The box never ends a move inside the ground, and when the motor says it stands on
// ground, its feet are on that ground. On a slope the lowest side ray stops one skin
// short of the slope along x, so the inset corner sits up to skin x (1 - tan angle)
// below the surface of a slope under 45 degrees (0.0063 at 30 degrees), and hovers up
// to skin x (tan angle - 1) above a steeper one (0.07 at 80 degrees).
void OnTheSurface(const Controller2D& m, int frame) {
    const float x = m.transform().position().x;
    SCOPED_TRACE(::testing::Message() << "frame " << frame << " x " << x);
    const float ground = GroundUnder(m);
    const bool steep = (x > 40.4f && x < 41.4f) || (x > 48.4f && x < 49.4f);
    const float hover = steep ? RaycastController::skinWidth * (std::tan(80.5f * Mathf::Deg2Rad) - 1) : 0.f;
    EXPECT_GE(Feet(m), ground - RaycastController::skinWidth);
    if (m.collisions.below) EXPECT_LE(Feet(m), ground + 0.02f + hover);
}

TEST_F(Controller2DCases, WalkingTheStretches) {
    const std::vector<MotorCase> cases = {
        {"a flat floor never triggers the descent",
         "FlatFloor",
         {0, 0},
         {3, 0},
         60,
         [](const Controller2D& m, int f) {
             OnTheSurface(m, f);
             EXPECT_TRUE(m.collisions.below);
             EXPECT_FALSE(m.collisions.descendingSlope);
             EXPECT_EQ(m.collisions.slopeAngle, 0);
         },
         [](const Controller2D& m, Vec2 start) {
             EXPECT_NEAR(m.transform().position().x, start.x + 3, 0.06f);
         }},
        {"45 degrees up, across the plateau and down again",
         "Slope45",
         {0, 0},
         {3, 0},
         300,
         [](const Controller2D& m, int f) {
             OnTheSurface(m, f);
             EXPECT_TRUE(m.collisions.below);
             const float x = m.transform().position().x;
             if (x > 18.6f && x < 19.4f) {
                 EXPECT_TRUE(m.collisions.climbingSlope);
                 EXPECT_FLOAT_EQ(m.collisions.slopeAngle, 45);
             }
             if (x > 24.6f && x < 25.4f) {
                 EXPECT_TRUE(m.collisions.descendingSlope);
                 EXPECT_FLOAT_EQ(m.collisions.slopeAngle, 45);
             }
         },
         [](const Controller2D& m, Vec2) {
             EXPECT_GT(m.transform().position().x, 26.5f);
             EXPECT_NEAR(Feet(m), 2, 0.02f);
         }},
        {"30 degrees straight into 45: the climb follows the new slope",
         "Slope30",
         {0, 0},
         {3, 0},
         160,
         [](const Controller2D& m, int f) {
             OnTheSurface(m, f);
             const float front = m.raycastOrigins.bottomRight.x;
             if (front > 30.6f && front < 31.8f) EXPECT_FLOAT_EQ(m.collisions.slopeAngle, 30);
             if (front > 32.3f && front < 32.8f) EXPECT_FLOAT_EQ(m.collisions.slopeAngle, 45);
         },
         [](const Controller2D& m, Vec2) { EXPECT_NEAR(Feet(m), 4, 0.02f); }},
        {"an 80 degree face is climbed",
         "Slope80",
         {0, 0},
         {3, 0},
         120,
         OnTheSurface,
         [](const Controller2D& m, Vec2) {
             EXPECT_NEAR(Feet(m), 3, 0.02f);
             EXPECT_GT(m.transform().position().x, 41);
         }},
        {"an 80.5 degree face is a wall",
         "Slope80_5",
         {0, 0},
         {3, 0},
         120,
         OnTheSurface,
         [](const Controller2D& m, Vec2) {
             // The face at the lowest ray's height; the ray starts one skin inside the box
             // and the box stops once the face is within one frame's travel (0.05).
             const float face = 48.8327f + RaycastController::skinWidth / std::tan(80.5f * Mathf::Deg2Rad);
             const float origin = m.transform().position().x + kHalfWidth - RaycastController::skinWidth;
             EXPECT_NEAR(Feet(m), 2, 0.02f);
             EXPECT_TRUE(m.collisions.right);
             EXPECT_LE(origin, face - RaycastController::skinWidth + 1e-3f);
             EXPECT_GE(origin, face - RaycastController::skinWidth - 0.05f - 1e-3f);
         }},
        {"standing still next to a wall feels it and stays",
         "PlainWall",
         {2 - 0.3f - 0.05f, 0},
         {0, 0},
         10,
         [](const Controller2D& m, int) {
             EXPECT_TRUE(m.collisions.right);
             EXPECT_FALSE(m.collisions.left);
         },
         [](const Controller2D& m, Vec2 start) { EXPECT_FLOAT_EQ(m.transform().position().x, start.x); }},
        {"walking into a wall stops where it stands",
         "PlainWall",
         {2 - 0.3f - 0.08f, 0},
         {6, 0},
         10,
         [](const Controller2D& m, int) { EXPECT_TRUE(m.collisions.right); },
         [](const Controller2D& m, Vec2 start) {
             // The gap of 0.08 is kept: it is less than one frame's travel (0.1) plus the skin.
             EXPECT_FLOAT_EQ(m.transform().position().x, start.x);
         }},
        {"a jump into the ceiling stops under it",
         "Ceiling",
         {0, 0},
         {0, 12},
         20,
         [](const Controller2D& m, int) { EXPECT_LE(Feet(m) + kHeight, 4 + 0.001f); },
         [](const Controller2D& m, Vec2) { EXPECT_NEAR(Feet(m), 2, 0.02f); }},
    };
    for (const MotorCase& c : cases) Run(c);
}

TEST(Controller2D, CeilingSetsAboveOnTheFrameItIsReached) {
    test::HeroTestScene world;
    Controller2D* m = world.AddCharacter(world.Marker("Ceiling"));
    Walker w{world, m, {0, 12}, {}};
    int aboveFrames = 0;
    float highestTop = 0;
    for (int i = 0; i < 20; ++i) {
        w.Frame();
        aboveFrames += m->collisions.above;
        highestTop = std::max(highestTop, Feet(*m) + kHeight);
    }
    EXPECT_EQ(aboveFrames, 1);
    // The rays start one skin inside the box and stop one skin short: the top meets the
    // ceiling's underside at 4.
    EXPECT_NEAR(highestTop, 4, 0.002f);
}

TEST(Controller2D, OneWayPlatform) {
    test::HeroTestScene world;
    Controller2D* m = world.AddCharacter(world.Marker("OneWay"));
    Walker w{world, m, {0, 14}, {}};

    // Up through the board: never blocked; then down onto it: it holds.
    int above = 0;
    for (int i = 0; i < 60; ++i) {
        w.Frame();
        above += m->collisions.above;
    }
    EXPECT_EQ(above, 0);
    EXPECT_TRUE(m->collisions.below);
    EXPECT_NEAR(Feet(*m), 4, 0.02f);

    // Holding down drops through, and for 0.1 s the board does not catch the box again.
    w.input = {0, -1};
    w.Frame();
    EXPECT_TRUE(m->collisions.fallingThroughPlatform);
    w.input = {0, 0};
    const float dropStart = Time::time();
    bool caughtEarly = false;
    while (m->collisions.fallingThroughPlatform && Time::time() - dropStart < 1) {
        w.Frame();
        caughtEarly |= m->collisions.below && Feet(*m) > 3.5f;
    }
    EXPECT_FALSE(caughtEarly);
    EXPECT_NEAR(Time::time() - dropStart, 0.1f, 1.5f * kDt);
    for (int i = 0; i < 60; ++i) w.Frame();
    EXPECT_NEAR(Feet(*m), 2, 0.02f);
}

TEST(Controller2D, OneWayPlatformsNeverBlockSideways) {
    test::HeroTestScene world;
    // In the air beside the board (x 56..61, y 3.75..4), moving into it from either side;
    // the second side ray (0.438 above the feet) meets its end.
    struct Case {
        Vec2 feet;
        float dx;
    };
    for (const Case& c : std::vector<Case>{{{55, 3.45f}, 0.1f}, {{62, 3.45f}, -0.1f}}) {
        SCOPED_TRACE(c.dx);
        Controller2D* m = world.AddCharacter(c.feet);
        for (int i = 0; i < 30; ++i) {
            m->Move({c.dx, 0}, false);
            EXPECT_FALSE(m->collisions.left || m->collisions.right);
        }
        EXPECT_NEAR(m->transform().position().x, c.feet.x + 30 * c.dx, 1e-3f);
        world.scene().Destroy(&m->gameObject());
        world.Step();
    }
}

TEST(Controller2D, WithoutPhysicsItPassesThroughFloorsAndWalls) {
    struct Case {
        const char* name;
        const char* marker;
        Vec2 velocity;
        std::function<void(const Controller2D&, Vec2)> check;
    };
    const std::vector<Case> cases = {
        {"floor", "FlatFloor", {0, -6}, [](const Controller2D& m, Vec2 s) { EXPECT_LT(Feet(m), s.y - 2); }},
        {"wall",
         "PlainWall",
         {6, 0},
         [](const Controller2D& m, Vec2 s) { EXPECT_GT(m.transform().position().x, 67); }},
        {"ceiling", "Ceiling", {0, 12}, [](const Controller2D& m, Vec2 s) { EXPECT_GT(Feet(m), 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        const Vec2 start = world.Marker(c.marker);
        Controller2D* m = world.AddCharacter(start);
        m->HandlePhysic = false;
        for (int i = 0; i < 40; ++i) {
            m->Move(c.velocity * kDt, false);
            EXPECT_FALSE(m->collisions.left || m->collisions.right || m->collisions.above);
            world.Step();
        }
        c.check(*m, start);
    }
}

TEST(Controller2D, WithoutPhysicsASlopeStillBendsAFall) {
    test::HeroTestScene world;
    // Feet just above the 45 degree slope that falls to the right, moving right and down:
    // the rear corner (x 24.215, surface 3.785) is within reach, so the descent bends the move.
    Controller2D* m = world.AddCharacter({24.5f, 3.79f});
    m->HandlePhysic = false;
    m->Move({0.05f, -0.01f}, false);
    EXPECT_TRUE(m->collisions.descendingSlope);
    EXPECT_FLOAT_EQ(m->collisions.slopeAngle, 45);
}

TEST(Controller2D, GroundAheadAtALedge) {
    test::HeroTestScene world;
    struct Case {
        float x;
        bool facingRight;
        bool expected;
    };
    // The plateau at height 4 ends at x 37; the box's front corner is 0.285 from its centre.
    const std::vector<Case> cases = {
        {36.5f, true, true}, {36.8f, true, false}, {36.8f, false, true}, {33.6f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << (c.facingRight ? " right" : " left"));
        Controller2D* m = world.AddCharacter({c.x, 4.001f});
        m->Move({0, -0.01f}, false);
        EXPECT_TRUE(m->collisions.below);
        EXPECT_EQ(m->isGrounedAhead(c.facingRight), c.expected);
        world.scene().Destroy(&m->gameObject());
        world.Step();
    }
}

TEST(Controller2D, RaysPerMove) {
    struct Case {
        const char* name;
        Vec2 feet;
        Vec2 displacement;
        int rays;
    };
    // Side rays always; floor or ceiling rays when moving vertically; one more to look for
    // a slope to descend when moving down; one more on a climb to look for a new slope.
    const std::vector<Case> cases = {
        {"standing still", {6, 2}, {0, 0}, 4},
        {"walking on a floor", {6, 2}, {0.05f, -0.01f}, 9},
        {"rising", {6, 2}, {0, 0.1f}, 8},
        {"climbing a slope", {18.2f, 2.49f}, {0.05f, -0.01f}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        Controller2D* m = world.AddCharacter(c.feet);
        std::vector<Controller2D::CastRecord> log;
        m->rayLog = &log;
        m->Move(c.displacement, false);
        EXPECT_EQ(m->lastMoveRayCount(), c.rays);
        EXPECT_EQ(log.size(), static_cast<size_t>(c.rays));
    }
}

TEST(Controller2D, ResetKeepsWhatSpansMoves) {
    Controller2D::CollisionInfo info;
    info.above = info.below = info.left = info.right = true;
    info.climbingSlope = info.descendingSlope = true;
    info.slopeAngle = 30;
    info.slopeAngleOld = 10;
    info.faceDir = -1;
    info.fallingThroughPlatform = true;
    info.ClosestHit.distance = 0.5f;
    info.Reset();
    EXPECT_FALSE(info.above || info.below || info.left || info.right);
    EXPECT_FALSE(info.climbingSlope || info.descendingSlope);
    EXPECT_EQ(info.slopeAngle, 0);
    EXPECT_EQ(info.slopeAngleOld, 30);
    EXPECT_EQ(info.faceDir, -1);
    EXPECT_TRUE(info.fallingThroughPlatform);
    EXPECT_EQ(info.ClosestHit.distance, 0.5f);
}

TEST(Controller2D, RaySpacingFromTheInsetBox) {
    struct Case {
        int horizontal, vertical;
        int horizontalAfter, verticalAfter;
    };
    for (const Case& c : std::vector<Case>{{4, 4, 4, 4}, {1, 0, 2, 2}, {3, 5, 3, 5}}) {
        test::HeroTestScene w(false);
        Controller2D* m = w.AddCharacter({0, 0});
        m->horizontalRayCount = c.horizontal;
        m->verticalRayCount = c.vertical;
        m->CalculateRaySpacing();
        EXPECT_EQ(m->horizontalRayCount, c.horizontalAfter);
        EXPECT_EQ(m->verticalRayCount, c.verticalAfter);
        EXPECT_NEAR(m->horizontalRaySpacing, (1.3f - 0.03f) / (c.horizontalAfter - 1), 1e-5f);
        EXPECT_NEAR(m->verticalRaySpacing, (0.6f - 0.03f) / (c.verticalAfter - 1), 1e-5f);
        m->UpdateRaycastOrigins();
        EXPECT_NEAR(m->raycastOrigins.bottomLeft.x, -0.285f, 1e-5f);
        EXPECT_NEAR(m->raycastOrigins.topRight.y, 1.285f, 1e-5f);
    }
}

TEST(Controller2D, SlopeAnglesAreTheDrawnAngles) {
    struct Case {
        Vec2 normal;
        float degrees;
    };
    const float r = 80 * Mathf::Deg2Rad;
    for (const Case& c : std::vector<Case>{{{0, 1}, 0},
                                           {{-1, 0}, 90},
                                           {{0, 0}, 0},
                                           {{0.70710678f, 0.70710678f}, 45},
                                           {{-std::sin(r), std::cos(r)}, 80},
                                           {{0, -2}, 180}}) {
        SCOPED_TRACE(::testing::Message() << c.normal.x << ", " << c.normal.y);
        EXPECT_EQ(Controller2D::SlopeAngleOf(c.normal), c.degrees);
    }
}

}  // namespace
}  // namespace ms
