// The debug outlines are what the physics world holds, in world units.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/PolygonCollider2D.h"

namespace ms {
namespace {

using physics_test::MakeBox;
using physics_test::MakeCircle;

// No frame runs before the outlines are collected, so they must come from the colliders as they
// stand, not from a finished step.
TEST(PhysicsDebugDrawTest, OutlinesEveryColliderWhereItIs) {
    Time::Reset();
    Scene scene("test", 0);
    EXPECT_TRUE(PhysicsDebugDraw::Collect(scene).empty());  // no physics yet
    GameObject* box = MakeBox(scene, "box", {2, 1}, {2, 1});
    MakeCircle(scene, "coin", {-3, 0}, 0.5f, true);
    box->transform().SetPosition({4, 1});  // moved after the last step: drawn where it is now

    std::vector<PhysicsDebugDraw::Segment> segments;
    PhysicsDebugDraw::Collect(scene, segments);
    // The box gives 4 sides and the circle kCircleSegments + 1 segments. The loop checks just the
    // b end of the circle's segments, which must lie on the rim.
    ASSERT_EQ(segments.size(), 4u + PhysicsDebugDraw::kCircleSegments + 1);
    int triggers = 0;
    // Starting from the box's centre is harmless: it lies inside the expected 3..5 by 0.5..1.5, so
    // it can't widen the result.
    Bounds2D boxBounds = Bounds2D::At({4, 1});
    for (const auto& s : segments) {
        EXPECT_EQ(s.body, PhysicsDebugDraw::Body::Static);
        if (s.trigger) {
            ++triggers;
            EXPECT_NEAR(Vec2::Distance(s.b, {-3, 0}), 0.5f, 1e-4f);
        } else {
            boxBounds.Encapsulate(s.a);
            boxBounds.Encapsulate(s.b);
        }
    }
    EXPECT_EQ(triggers, PhysicsDebugDraw::kCircleSegments + 1);
    EXPECT_NEAR(boxBounds.min.x, 3, 1e-4f);
    EXPECT_NEAR(boxBounds.max.x, 5, 1e-4f);
    EXPECT_NEAR(boxBounds.min.y, 0.5f, 1e-4f);
    EXPECT_NEAR(boxBounds.max.y, 1.5f, 1e-4f);
    EXPECT_NEAR(box->GetComponent<BoxCollider2D>()->bounds().min.x, 3, 1e-4f);

    // A body's colliders are marked with its kind.
    box->AddComponent<Rigidbody2D>()->gravityScale = 0;
    PhysicsDebugDraw::Collect(scene, segments);
    int dynamic = 0;
    // The bool adds 0 or 1, so this counts the box's four sides and skips the coin, which has no
    // body.
    for (const auto& s : segments) dynamic += s.body == PhysicsDebugDraw::Body::Dynamic;
    EXPECT_EQ(dynamic, 4);
}

// The bowtie's edges cross at (0.5, 0.5), and a y scale of 0 leaves the flat box without height.
// Three frames with one message for each object show that the report isn't repeated.
TEST(PhysicsDebugDrawTest, AnUnusableShapeIsReportedOnceAndLeftOut) {
    Time::Reset();
    Scene scene("test", 0);
    LogCapture log;
    Log::SetQuiet(true);
    GameObject* o = scene.CreateGameObject("bowtie");
    o->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    GameObject* flat = MakeBox(scene, "flat", {0, 0}, {1, 1});
    flat->transform().SetLocalScale({1, 0});
    for (int i = 0; i < 3; ++i) physics_test::RunFrames(scene);
    // Quiet mode is not tied to this scene, so it is switched back before the checks.
    Log::SetQuiet(false);
    EXPECT_EQ(log.CountContaining("'bowtie'"), 1);
    EXPECT_EQ(log.CountContaining("'flat'"), 1);
    EXPECT_TRUE(PhysicsDebugDraw::Collect(scene).empty());
}

}  // namespace
}  // namespace ms
