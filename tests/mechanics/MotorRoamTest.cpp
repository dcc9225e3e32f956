#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/Controller2D.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "player/HeroTestScene.h"

namespace ms {
namespace {

constexpr float kDt = 1.f / 60.f;

// Walkers turning at walls roam the first level for 10 s: none ever leaves the numbers
// (a slope under a climb with no angle would divide by zero) or ends a move with its
// middle inside the level.
TEST(Controller2D, WalkersRoamTheFirstLevel) {
    test::HeroTestScene world(false);
    auto level = Resources::Load("LevelMap/Final Level/Level Map 1");
    ASSERT_TRUE(level);
    GameObject* root = Instantiate(world.scene(), *level, {0, 0});
    ASSERT_NE(root, nullptr);
    const LayerMask mask = test::HeroTestScene::GroundMask();
    struct Walker {
        Controller2D* motor;
        Vec2 start;
        Vec2 velocity;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 100; ++i) {
        const float x = 2 + 113.f * (static_cast<float>(i) + 0.5f) / 100.f;
        const RaycastHit2D ground = Physics2D::Raycast(world.scene(), {x, 17}, {0, -1}, 100, mask);
        if (!ground) continue;
        const Vec2 feet{x, ground.point.y + 0.05f};
        // Not where the box would stick into a step beside it.
        if (Physics2D::OverlapBox(world.scene(), feet + Vec2{0, 0.65f}, {0.59f, 1.29f}, 0, mask)) continue;
        Controller2D* m = world.AddCharacter(feet);
        walkers.push_back({m, m->transform().position(), {i % 2 ? -3.f : 3.f, 0}});
    }
    ASSERT_GT(walkers.size(), 50u);
    for (int f = 0; f < 600; ++f) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            Walker& w = walkers[i];
            w.velocity.y += -37.5f * kDt;
            const Vec2 before = w.motor->transform().position();
            w.motor->Move(w.velocity * kDt, false);
            const auto& c = w.motor->collisions;
            const Vec2 at = w.motor->transform().position();
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y))
                << "walker " << i << " frame " << f << " from " << before.x << ", " << before.y << " slope "
                << c.slopeAngle << " climbing " << c.climbingSlope;
            // Inside a one-way platform is fine (on the way up through it), inside the rest not.
            Collider2D* inside = Physics2D::OverlapPoint(world.scene(), at + Vec2{0, 0.65f}, mask,
                                                         QueryOptions{.queriesHitTriggers = false});
            EXPECT_TRUE(!inside || inside->gameObject().CompareTag("Through"))
                << "walker " << i << " frame " << f << " at " << at.x << ", " << at.y << " in "
                << inside->gameObject().name();
            if (c.above || c.below) w.velocity.y = 0;
            if (c.left) w.velocity.x = 3;
            if (c.right) w.velocity.x = -3;
            if (at.y < -5) {
                w.motor->transform().SetPosition(w.start);
                w.velocity.y = 0;
            }
        }
        world.Step();
    }
}

}  // namespace
}  // namespace ms
