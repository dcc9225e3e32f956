#include <gtest/gtest.h>

#include <vector>

#include "camera/CameraPlay.h"
#include "camera/CameraPlay_Shake.h"
#include "core/GlobalValue.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "player/HeroTestScene.h"
#include "player/Player.h"

namespace ms {
namespace {

float Feet(const Player& p) {
    return p.transform().position().y;
}

// Walking off the cliff of the Slope30 plateau (x 37) and pressing jump some frames later:
// coyote time turns a late press into a ground jump, only while the assist is on and only
// within its 0.1 s; a ground jump made before leaving gets nothing extra.
TEST(PlayerAssist, CoyoteTimeAfterWalkingOffALedge) {
    struct Case {
        const char* name;
        bool assist;
        bool jumpFirst;   // leave the ledge by a jump instead of walking off
        int framesLate;   // frames after the first frame in the air
        bool groundJump;  // the press gave a full take-off speed
    };
    const std::vector<Case> cases = {
        {"off, 2 frames late", false, false, 2, false},
        {"on, at once", true, false, 0, true},
        {"on, 4 frames late (0.08 s)", true, false, 4, true},
        {"on, 9 frames late (0.17 s)", true, false, 9, false},
        {"on, after a ground jump", true, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        GlobalValue::SetAssistCoyoteTime(c.assist);
        Player* p = world.AddPlayer(world.Marker("Slope30") + Vec2{8.5f, 2},
                                    [](Player& pl) { pl.numberOfJumpMax = 1; });
        world.Step(10);
        ASSERT_TRUE(p->isGrounded());
        p->MoveRight();
        if (c.jumpFirst) {
            for (int i = 0; i < 120 && p->transform().position().x < 36.5f; ++i) world.Step();
            p->Jump();
        }
        for (int i = 0; i < 120 && p->isGrounded(); ++i) world.Step();
        ASSERT_FALSE(p->isGrounded());
        world.Step(c.framesLate);
        if (c.jumpFirst) p->velocity.y = -1;  // as if falling: a new take-off would show
        p->Jump();
        EXPECT_EQ(p->velocity.y == p->maxJumpVelocity, c.groundJump) << p->velocity.y;
    }
}

// Dropping 3 units onto the flat floor and pressing jump on the way down: the buffer keeps
// a press made within 0.1 s of landing for the landing frame (a short jump if the button
// was let go by then); off, or pressed earlier, the landing stays a landing.
TEST(PlayerAssist, JumpBufferBeforeLanding) {
    struct Case {
        const char* name;
        bool assist;
        float pressHeight;  // feet above the floor when jump is pressed
        bool release;       // JumpOff before landing
        float takeOff;      // 0: no jump; 1: full; -1: short
    };
    // Near the floor the fall is about 0.25 units a frame: 0.7 is 3 frames, 2 is 0.17 s.
    const std::vector<Case> cases = {
        {"off", false, 0.7f, false, 0},
        {"on, held", true, 0.7f, false, 1},
        {"on, released", true, 0.7f, true, -1},
        {"on, pressed too early", true, 2.f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world;
        GlobalValue::SetAssistJumpBuffer(c.assist);
        const Vec2 floor = world.Marker("FlatFloor");
        // One jump only: a press in the air has no air jump to spend, so only the buffer acts.
        Player* p = world.AddPlayer(floor + Vec2{0, 3}, [](Player& pl) { pl.numberOfJumpMax = 1; });
        for (int i = 0; i < 120 && Feet(*p) - floor.y > c.pressHeight; ++i) world.Step();
        ASSERT_FALSE(p->isGrounded());
        p->Jump();
        if (c.release) p->JumpOff();
        for (int i = 0; i < 60 && !p->isGrounded(); ++i) world.Step();
        ASSERT_TRUE(p->isGrounded());
        const float expected = c.takeOff > 0 ? p->maxJumpVelocity : c.takeOff < 0 ? p->minJumpVelocity : 0.f;
        EXPECT_FLOAT_EQ(p->velocity.y, expected);
        world.Step(3);
        EXPECT_EQ(p->isGrounded(), c.takeOff == 0);
    }
}

TEST(PlayerAssist, ScreenEffectsSwitchStopsTheShake) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        test::HeroTestScene world(false);
        EXPECT_TRUE(GlobalValue::screenEffects());  // on for a new player
        GlobalValue::SetScreenEffects(effects);
        GameObject* cam = world.scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        CameraPlay::EarthQuakeShake(0.5f, 60, 1);
        EXPECT_EQ(cam->GetComponent<CameraPlay_Shake>() != nullptr, effects);
    }
}

}  // namespace
}  // namespace ms
