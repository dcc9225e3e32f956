/*
 * Checks a crate that falls under gravity, lands, is pushed by hits and slides to rest. AddCrate
 * builds it from a box collider, a Controller2D and the gravity component, and runs one frame
 * before handing it over. The tests then step the world or call the crate directly and compare its
 * position and velocity; a small counting component on the floor records the crate's standing
 * notifications.
 */
#include <gtest/gtest.h>

#include "core/IStandOnEvent.h"
#include "mechanics/Controller2D.h"
#include "mechanics/SimpleGravityObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/HeroTestScene.h"

namespace ms {

// Counts who stood on it.
class StandOnCounter : public Component, public IStandOnEvent {
    MS_COMPONENT(StandOnCounter, Component)
  public:
    int count = 0;
    GameObject* last = nullptr;
    // Called once per grounded frame of the crate, not once per landing, so the count keeps
    // growing while it rests.
    void StandOnEvent(GameObject& instigator) override {
        ++count;
        last = &instigator;
    }
};
MS_REGISTER_COMPONENT(StandOnCounter)

namespace {

SimpleGravityObject* AddCrate(test::HeroTestScene& world, Vec2 centre) {
    GameObject* o = world.scene().CreateGameObject("Crate");
    o->transform().SetPosition(centre);
    o->AddComponent<BoxCollider2D>()->size = {1, 1};
    o->AddComponent<Controller2D>()->collisionMask = test::HeroTestScene::GroundMask();
    auto* crate = o->AddComponent<SimpleGravityObject>();
    // This frame already applies gravity to a crate in the air, so a test that needs an exact
    // velocity has to set it afterwards.
    world.Step();
    return crate;
}

TEST(SimpleGravityObject, FallsLandsAndTellsWhatItStandsOn) {
    test::HeroTestScene world(false);
    GameObject* floor = world.scene().CreateGameObject("Floor");
    floor->SetLayer(Layers::NameToLayer("Ground"));
    // A floor 1 high centred at -0.5 has its top at y = 0, so a crate of size 1 rests with its
    // centre at 0.5.
    floor->transform().SetPosition({0, -0.5f});
    floor->AddComponent<BoxCollider2D>()->size = {20, 1};
    auto* counter = floor->AddComponent<StandOnCounter>();
    SimpleGravityObject* crate = AddCrate(world, {0, 3});
    // 2.5 units of fall at gravity 35: 0.38 s.
    world.Step(30);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.01f);
    EXPECT_EQ(crate->velocity.y, 0);
    EXPECT_TRUE(crate->controller->collisions.below);
    EXPECT_GT(counter->count, 0);
    EXPECT_EQ(counter->last, &crate->gameObject());
    const int before = counter->count;
    world.Step(5);
    EXPECT_EQ(counter->count, before + 5);  // every grounded frame
}

TEST(SimpleGravityObject, HitsPushAwayFromTheAttacker) {
    struct Case {
        const char* name;
        float attackerDx;  // attacker x minus the crate's x
        bool canBeHit;
        Vec2 force;
        Vec2 expected;
    };
    // The attacker's side decides the sign of the whole vector: with the attacker at +1, {2, 3}
    // becomes {-2, -3}. The {9, 9} passed to TakeDamage does not show in the result; the push
    // comes from forceBeHit.
    const std::vector<Case> cases = {
        {"from the left", -1, true, {2, 0}, {2, 0}},
        {"from the right", 1, true, {2, 0}, {-2, 0}},
        {"the push's y follows the side too", 1, true, {2, 3}, {-2, -3}},
        {"cannot be hit", -1, false, {2, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world(false);
        SimpleGravityObject* crate = AddCrate(world, {0, 10});
        // Clears the fall speed picked up in AddCrate. No step follows the hit, so the velocity
        // read is the push alone.
        crate->velocity = {0, 0};
        crate->canBeHit = c.canBeHit;
        crate->forceBeHit = c.force;
        GameObject* attacker = world.scene().CreateGameObject("Attacker");
        attacker->transform().SetPosition({c.attackerDx, 10});
        crate->TakeDamage(50, {9, 9}, attacker, {0, 0});
        EXPECT_EQ(crate->velocity, c.expected);
    }
}

TEST(SimpleGravityObject, SlidingDiesAwayOnTheGround) {
    test::HeroTestScene world(false);
    GameObject* floor = world.scene().CreateGameObject("Floor");
    floor->SetLayer(Layers::NameToLayer("Ground"));
    floor->transform().SetPosition({0, -0.5f});
    floor->AddComponent<BoxCollider2D>()->size = {40, 1};
    SimpleGravityObject* crate = AddCrate(world, {0, 0.5f});
    // Lets the crate settle on the floor first, so that the push is damped as a slide on the
    // ground.
    world.Step(5);
    crate->AddForce({2, 0});
    EXPECT_EQ(crate->velocity, (Vec2{2, 0}));
    world.Step(60);
    // The speed dies away as v (1 + wt) e^-wt with w = 2 / 0.1 s: the slide covers 2 v / w = 0.2.
    EXPECT_NEAR(crate->transform().position().x, 0.2f, 0.03f);
    EXPECT_NEAR(crate->velocity.x, 0, 1e-3f);
}

}  // namespace
}  // namespace ms
