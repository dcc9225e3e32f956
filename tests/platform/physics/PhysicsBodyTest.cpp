// Rigid bodies, fixed steps and springs.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/SpringJoint2D.h"

namespace ms {
namespace {

using physics_test::MakeBox;
using physics_test::MakeCircle;
using physics_test::RunFrames;

class PhysicsBodyTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    Scene scene{"test", 0};
};

// Box2D integrates velocity, then position (semi-implicit Euler): after n steps of dt a
// body dropped from rest has fallen g dt^2 n (n + 1) / 2.
float FallenAfter(int steps) {
    return 9.81f * PhysicsWorld2D::kFixedStep * PhysicsWorld2D::kFixedStep * steps * (steps + 1) / 2;
}

TEST_F(PhysicsBodyTest, ABodyFallsUnderGravityOntoAStaticBox) {
    MakeBox(scene, "floor", {0, -0.5f}, {10, 1});
    GameObject* crate = MakeBox(scene, "crate", {0, 5}, {1, 1});
    auto* rb = crate->AddComponent<Rigidbody2D>();
    EXPECT_EQ(Physics2D::gravity(scene), (Vec2{0, -9.81f}));

    RunFrames(scene, 30);
    EXPECT_NEAR(crate->transform().position().y, 5 - FallenAfter(30), 1e-3f);
    EXPECT_NEAR(rb->velocity.y, -9.81f * 30 * PhysicsWorld2D::kFixedStep, 1e-3f);

    RunFrames(scene, 90);
    // At rest on the floor's top face (y = 0), within Box2D's contact skin.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate->transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(crate->transform().rotation(), 0, 1e-3f);
    EXPECT_NEAR(rb->velocity.y, 0, 1e-3f);
    // The transform is what queries see.
    EXPECT_NEAR(Physics2D::Raycast(scene, {0, 3}, {0, -1}, 5).distance,
                3 - crate->transform().position().y - 0.5f, 1e-4f);
}

TEST_F(PhysicsBodyTest, BodyFieldsWrittenByCodeTakeEffect) {
    struct Case {
        const char* what;
        float gravityScale;
        float mass;
        Vec2 impulse;
        float expectedVx;
    };
    const Case cases[] = {
        {"no gravity", 0, 1, {0, 0}, 0},
        {"double gravity", 2, 1, {0, 0}, 0},
        {"impulse on mass 1", 0, 1, {3, 0}, 3},
        {"impulse on mass 2", 0, 2, {3, 0}, 1.5f},
        {"impulse on mass 0.5", 0, 0.5f, {3, 0}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time::Reset();
        Scene s("bodies", 0);
        GameObject* o = MakeCircle(s, "ball", {0, 100}, 0.25f);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->gravityScale = c.gravityScale;
        rb->mass = c.mass;
        RunFrames(s);  // fields reach the body
        const float y0 = o->transform().position().y;
        rb->AddForce(c.impulse, ForceMode2D::Impulse);
        EXPECT_NEAR(rb->velocity.x, c.expectedVx, 1e-4f);  // at once
        RunFrames(s, 60);
        EXPECT_NEAR(rb->velocity.x, c.expectedVx, 1e-4f);
        EXPECT_NEAR(o->transform().position().x, c.expectedVx, 1e-3f);
        // The fall over 60 steps after the first one.
        EXPECT_NEAR(y0 - o->transform().position().y, c.gravityScale * (FallenAfter(61) - FallenAfter(1)),
                    2e-3f);
    }
}

TEST_F(PhysicsBodyTest, ForcesTorqueVelocityAndTheKinematicSwitch) {
    GameObject* o = MakeBox(scene, "block", {0, 0}, {1, 1});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->angularDrag = 0;
    rb->mass = 2;
    RunFrames(scene);
    // A force acts for one step: dv = F / m * dt.
    rb->AddForce({120, 0});
    RunFrames(scene);
    EXPECT_NEAR(rb->velocity.x, 120.f / 2 * PhysicsWorld2D::kFixedStep, 1e-4f);
    // Velocity written by code; angular velocity in degrees per second turns the transform.
    rb->velocity = {0, 0};
    rb->angularVelocity = 90;
    RunFrames(scene, 60);
    EXPECT_NEAR(o->transform().rotation(), 90, 0.01f);
    EXPECT_NEAR(o->transform().position().x, PhysicsWorld2D::kFixedStep, 1e-4f);  // one step at 1 unit/s
    // Frozen rotation stops the turn.
    rb->freezeRotation = true;
    RunFrames(scene, 10);
    EXPECT_NEAR(o->transform().rotation(), 90, 0.01f);
    EXPECT_EQ(rb->angularVelocity, 0);

    // The kinematic switch: gravity no longer acts, the velocity stays.
    rb->gravityScale = 1;
    rb->isKinematic = true;
    rb->velocity = {0, -1};
    RunFrames(scene, 30);
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_NEAR(rb->velocity.y, -1, 1e-5f);
    rb->isKinematic = false;
    RunFrames(scene);
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Dynamic);
    EXPECT_NEAR(rb->velocity.y, -1 - 9.81f * PhysicsWorld2D::kFixedStep, 1e-4f);
}

TEST_F(PhysicsBodyTest, KinematicMovePositionPushesDynamicBodies) {
    GameObject* pusher = MakeBox(scene, "pusher", {0, 0}, {1, 1});
    auto* prb = pusher->AddComponent<Rigidbody2D>();
    prb->bodyType = RigidbodyType2D::Kinematic;
    GameObject* crate = MakeBox(scene, "crate", {1.2f, 0}, {1, 1});
    crate->AddComponent<Rigidbody2D>()->gravityScale = 0;
    RunFrames(scene);
    for (int i = 1; i <= 30; ++i) {
        prb->MovePosition({0.05f * i, 0});
        RunFrames(scene);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(prb->velocity.x, 0, 1e-5f);            // moved, not launched
    EXPECT_GT(crate->transform().position().x, 2.4f);  // pushed ahead of it
}

TEST_F(PhysicsBodyTest, TheSpringPullsBack) {
    // A body pulled 3 units away from a world anchor with a rest length of 1.
    GameObject* o = MakeCircle(scene, "bob", {3, 0}, 0.2f);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    auto* spring = o->AddComponent<SpringJoint2D>();
    spring->connectedAnchor = {0, 0};
    spring->autoConfigureDistance = false;
    spring->distance = 1;
    spring->frequency = 2;
    spring->dampingRatio = 0.7f;
    RunFrames(scene, 5);
    const float early = o->transform().position().x;
    EXPECT_LT(early, 3);
    EXPECT_LT(rb->velocity.x, 0);  // heading back to the anchor
    RunFrames(scene, 180);
    EXPECT_NEAR(Vec2::Distance(o->transform().position(), {0, 0}), 1, 0.02f);
    EXPECT_NEAR(rb->velocity.x, 0, 0.02f);

    // Pushed in too close, it pushes out; set to a rigid rod it holds the length exactly.
    o->transform().SetPosition({0.3f, 0});
    RunFrames(scene, 180);
    EXPECT_NEAR(Vec2::Distance(o->transform().position(), {0, 0}), 1, 0.02f);
    spring->frequency = 0;
    spring->distance = 2;
    RunFrames(scene, 60);
    EXPECT_NEAR(Vec2::Distance(o->transform().position(), {0, 0}), 2, 0.01f);
}

TEST_F(PhysicsBodyTest, ASpringBetweenTwoBodiesDrawsThemTogether) {
    GameObject* a = MakeCircle(scene, "a", {-2, 0}, 0.2f);
    GameObject* b = MakeCircle(scene, "b", {2, 0}, 0.2f);
    a->AddComponent<Rigidbody2D>()->gravityScale = 0;
    auto* rbB = b->AddComponent<Rigidbody2D>();
    rbB->gravityScale = 0;
    auto* spring = a->AddComponent<SpringJoint2D>();
    spring->connectedBody = rbB;
    spring->autoConfigureDistance = true;
    spring->dampingRatio = 1;
    spring->frequency = 1;
    RunFrames(scene);
    EXPECT_NEAR(spring->distance, 4, 1e-4f);  // measured when made
    spring->distance = 1;
    RunFrames(scene, 300);
    EXPECT_NEAR(Vec2::Distance(a->transform().position(), b->transform().position()), 1, 0.02f);
    // Equal masses meet in the middle.
    EXPECT_NEAR(a->transform().position().x + b->transform().position().x, 0, 1e-3f);
}

class FixedCounter : public Component {
  public:
    int fixedUpdates = 0;
    float lastDelta = 0;
    void FixedUpdate() override {
        ++fixedUpdates;
        lastDelta = Time::deltaTime();
    }
};

TEST_F(PhysicsBodyTest, FixedStepsAccumulateAndAreCapped) {
    auto* counter = scene.CreateGameObject("counter")->AddComponent<FixedCounter>();
    auto& world = scene.Service<PhysicsWorld2D>();
    struct Step {
        float frameTime;
        int expectedSteps;
    };
    // 1/60 is one step; 1/120 twice is one; 1/30 is two; a long frame stops at five.
    const Step steps[] = {{1 / 60.f, 1}, {1 / 120.f, 0}, {1 / 120.f, 1},
                          {1 / 30.f, 2}, {1.f, 5},       {1 / 60.f, 1}};
    for (const Step& s : steps) {
        const int before = world.stepCount();
        const int fixedBefore = counter->fixedUpdates;
        RunFrames(scene, 1, s.frameTime);
        EXPECT_EQ(world.stepCount() - before, s.expectedSteps) << "frame of " << s.frameTime << " s";
        EXPECT_EQ(counter->fixedUpdates - fixedBefore, s.expectedSteps);
    }
    EXPECT_FLOAT_EQ(counter->lastDelta, PhysicsWorld2D::kFixedStep);
    // A long run of exact 1/60 s frames never skips or doubles a step.
    const int before = world.stepCount();
    RunFrames(scene, 600);
    EXPECT_EQ(world.stepCount() - before, 600);
}

TEST_F(PhysicsBodyTest, ChildCollidersShapeTheBodyAndFollowIt) {
    // A dynamic body whose only collider sits on a child, offset to one side.
    GameObject* cart = scene.CreateGameObject("cart");
    cart->transform().SetPosition({0, 3});
    auto* rb = cart->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    GameObject* wheel = MakeCircle(scene, "wheel", {1, 3}, 0.5f);
    wheel->transform().SetParent(&cart->transform());
    ASSERT_EQ(wheel->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    rb->velocity = {0, 2};
    RunFrames(scene, 30);
    EXPECT_NEAR(cart->transform().position().y, 4, 1e-3f);
    EXPECT_NEAR(wheel->transform().position().y, 4, 1e-3f);
    EXPECT_NEAR(Physics2D::Raycast(scene, {1, 0}, {0, 1}, 10).distance, 3.5f, 1e-3f);
    // Without the body the wheel stays where it is, static.
    rb->SetEnabled(false);
    EXPECT_EQ(wheel->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    RunFrames(scene, 10);
    EXPECT_NEAR(Physics2D::Raycast(scene, {1, 0}, {0, 1}, 10).distance, 3.5f, 1e-3f);
}

}  // namespace
}  // namespace ms
