// Bodies made at a pose no world holds (from code; data refuses it at load): one line, the
// body at rest at the origin, and the world keeps stepping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsTestSupport.h"

namespace ms {
namespace {

TEST(PhysicsBadPose, ABodyAtANonFiniteOrAbsurdPoseIsOneLineAndTheWorldSteps) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        Vec2 position;
        Vec2 velocity;
        const char* said;
    } cases[] = {
        {"infinite position", {inf, 0}, {0, 0}, "position"},
        {"absurd position", {0, -3e30f}, {0, 0}, "position"},
        {"not-a-number velocity", {1, 2}, {std::numeric_limits<float>::quiet_NaN(), 0}, "velocity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Time::Reset();
        Scene scene{"test", 0};
        physics_test::MakeBox(scene, "floor", {0, -0.5f}, {10, 1});
        LogCapture log;
        Log::SetQuiet(true);
        // Built as a loader builds: the fields are set before the object wakes.
        scene.BeginBatch();
        GameObject* crate = scene.CreateGameObject("crate");
        crate->transform().SetLocalPosition(c.position);
        crate->AddComponent<BoxCollider2D>();
        auto* rb = crate->AddComponent<Rigidbody2D>();
        rb->velocity = c.velocity;
        scene.EndBatch();
        physics_test::RunFrames(scene, 3);
        Log::SetQuiet(false);
        ASSERT_EQ(log.CountContaining("physics body of 'crate'"), 1);
        EXPECT_TRUE(log.Contains(c.said));
        EXPECT_TRUE(std::isfinite(rb->velocity.x) && std::isfinite(rb->velocity.y));
    }
}

}  // namespace
}  // namespace ms
