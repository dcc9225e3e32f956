/*
 * Checks projectiles, from the line sweep they share up to a dart loaded from its shipped prefab.
 * In a frame a projectile looks along the line from its last position to the present one and
 * passes what it meets to one of three hooks: for its owner, for things that take damage and for
 * the rest. Launching sets the owner, direction, damage and speed, and the flight begins once the
 * object is active. Recording components serve as targets, and distances are worked out in frames
 * of 1/60 second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ICanTakeDamage.h"
#include "core/SpawnSystemHelper.h"
#include "mechanics/Projectile.h"
#include "mechanics/SimpleGravityObject.h"
#include "mechanics/SimpleProjectile.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/HeroTestScene.h"

namespace ms {

// Writes down every hit it takes.
class ShotTarget : public Component, public ICanTakeDamage {
    MS_COMPONENT(ShotTarget, Component)
  public:
    std::vector<int> damage;
    // Starts at a non-zero value, so that the zero force expected later proves a hit has written
    // it.
    Vec2 force{9, 9};
    GameObject* instigator = nullptr;
    Vec2 point;
    void TakeDamage(int d, Vec2 f, GameObject* by, Vec2 at) override {
        damage.push_back(d);
        force = f;
        instigator = by;
        point = at;
    }
};
MS_REGISTER_COMPONENT(ShotTarget)

// A projectile that only writes down which hook each contact of its sweep reached.
class SweepProbe : public Projectile {
    MS_COMPONENT(SweepProbe, Projectile)
  public:
    std::vector<std::string> calls;
    // The three hooks note the contact and change nothing else, so no contact ends the probe and
    // the sweep goes on to the ones behind it.
    void OnCollideOwner() override { calls.push_back("owner"); }
    void OnCollideTakeDamage(const RaycastHit2D& hit, ICanTakeDamage&) override {
        calls.push_back("damage " + hit.gameObject->name());
    }
    void OnCollideOther(const RaycastHit2D& hit) override {
        calls.push_back("other " + hit.gameObject->name());
    }
};
MS_REGISTER_COMPONENT(SweepProbe)

namespace {

GameObject* AddBox(test::HeroTestScene& world, const char* name, const char* layer, Vec2 centre,
                   Vec2 size = {1, 1}) {
    GameObject* o = world.scene().CreateGameObject(name);
    o->SetLayer(Layers::NameToLayer(layer));
    o->transform().SetPosition(centre);
    o->AddComponent<BoxCollider2D>()->size = size;
    return o;
}

// A bullet standing still (Speed 0) that hits nothing, so it only serves as a contact.
SimpleProjectile* AddParkedShot(test::HeroTestScene& world, const char* name, Vec2 centre,
                                GameObject* owner) {
    GameObject* o = AddBox(world, name, "Enemies", centre, {0.4f, 0.4f});
    auto* shot = o->AddComponent<SimpleProjectile>();
    shot->Initialize(owner, {1, 0}, {0, 0}, false, false, -1, 0);
    // Speed is set after Initialize, because a launch speed of 0 means the template's speed and
    // not a standstill.
    shot->Speed = 0;
    // Life time and running counter are both raised, so the shot outlasts the few steps of the
    // test.
    shot->timeToLive = 100;
    shot->timeLiveCounter = 100;
    return shot;
}

SimpleProjectile* AddDart(test::HeroTestScene& world, Vec2 at, LayerMask mask) {
    GameObject* o = world.scene().CreateGameObject("Dart");
    o->transform().SetPosition(at);
    auto* dart = o->AddComponent<SimpleProjectile>();
    dart->LayerCollision = mask;
    return dart;
}

}  // namespace

TEST(AttackProjectile, SweepHandsEveryContactOfTheFrameNearestFirst) {
    test::HeroTestScene world(false);
    GameObject* shooter = world.scene().CreateGameObject("Shooter");
    GameObject* enemy = world.scene().CreateGameObject("Enemy");
    AddBox(world, "Crate", "Enemies", {2, 0})->AddComponent<ShotTarget>();
    AddBox(world, "Wall", "Ground", {4, 0});
    // The two parked shots differ in owner and place: the one that belongs to the probe's shooter
    // must reach the owner hook, the other counts as an ordinary obstacle.
    AddParkedShot(world, "EnemyShot", {6, 0}, enemy);
    AddParkedShot(world, "OwnShot", {8, 0}, shooter);
    AddBox(world, "OffMask", "Item", {10, 0})->AddComponent<ShotTarget>();

    GameObject* o = world.scene().CreateGameObject("Probe");
    auto* probe = o->AddComponent<SweepProbe>();
    probe->LayerCollision = Layers::GetMask({"Enemies", "Ground"});
    probe->Initialize(shooter, {1, 0}, {0, 0}, false, false, -1, 0);
    world.Step();
    EXPECT_TRUE(probe->calls.empty());

    // The whole row in one frame's line.
    o->transform().SetPosition({12, 0});
    // The line from 0 to 12 meets the near sides at x 1.5, 3.5, 5.8 and 7.8, in that order.
    // OffMask at 9.5 is crossed too, but its layer is not in the mask.
    world.Step();
    const std::vector<std::string> expected = {"damage Crate", "other Wall", "other EnemyShot", "owner"};
    EXPECT_EQ(probe->calls, expected);

    // The next sweep starts where this one ended.
    probe->calls.clear();
    // The probe has not moved since, so a sweep from the old start would report the row again.
    world.Step();
    EXPECT_TRUE(probe->calls.empty());
}

TEST(AttackProjectile, LaunchOverridesSpeedAndASpeedOfZeroRestoresTheTemplate) {
    struct Case {
        const char* name;
        std::vector<float> launches;
        float speed;
    };
    // Two overrides in a row check that the template's 10 is remembered from before the first one;
    // saving the current speed at each override would bring back 25.
    const Case cases[] = {
        {"template", {0}, 10},
        {"override", {25}, 25},
        {"override then 0", {25, 0}, 10},
        {"two overrides then 0", {25, 40, 0}, 10},
        {"0, override, 0", {0, 25, 0}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HeroTestScene world(false);
        SimpleProjectile* dart = AddDart(world, {0, 0}, {});
        dart->gameObject().SetActive(false);
        for (float s : c.launches) dart->Initialize(nullptr, {-1, 0}, {0, 0}, false, false, -1, s);
        EXPECT_FLOAT_EQ(dart->Speed, c.speed);
        // Flying along its turned right axis: to the left.
        dart->gameObject().SetActive(true);
        world.Step(30);
        // 30 frames are half a second: a speed of 10 ends at x -5, and 25 at x -12.5.
        EXPECT_NEAR(dart->transform().position().x, -c.speed * 0.5f, 0.01f);
        EXPECT_NEAR(dart->transform().position().y, 0, 1e-4f);
    }
}

TEST(AttackProjectile, SimpleProjectileEndsAfterItsLifeTimeAndComesBackFresh) {
    const PrefabRef splash{Resources::LoadPrefab("prefabs/core/HitSplash.json"), {}};
    for (float life : {2.f, 0.5f}) {
        SCOPED_TRACE(life);
        test::HeroTestScene world(false);
        world.Step();
        SimpleProjectile* dart = AddDart(world, {0, 0}, {});
        dart->timeToLive = life;
        dart->DestroyEffect = splash;
        // Activation fills the counter from timeToLive, so the new life time needs an off and on
        // to take effect.
        dart->gameObject().SetActive(false);
        dart->gameObject().SetActive(true);
        const int frames = static_cast<int>(life * 60);
        // For a life of 2 s these are 118 of 120 frames, for 0.5 s 28 of 30. The four that follow
        // allow the end to fall up to two frames to either side of the exact one.
        world.Step(frames - 2);
        EXPECT_TRUE(dart->gameObject().activeSelf());
        EXPECT_EQ(test::ActiveCopies(splash), 0);
        world.Step(4);
        EXPECT_FALSE(dart->gameObject().activeSelf());
        EXPECT_TRUE(dart->isDestroy);
        EXPECT_EQ(test::ActiveCopies(splash), 1);

        dart->gameObject().SetActive(true);
        EXPECT_FALSE(dart->isDestroy);
        EXPECT_FLOAT_EQ(dart->timeLiveCounter, life);
        world.Step();
        EXPECT_TRUE(dart->gameObject().activeSelf());
    }
}

TEST(AttackProjectile, BulletHurtsTheFirstTargetOnItsLineUnlessItKillsMultiple) {
    for (bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "killMultipleTarget" : "single target");
        test::HeroTestScene world(false);
        GameObject* owner = world.scene().CreateGameObject("Owner");
        // First spans x 1.5..2.5, Second 3..4, and the wall starts at 5.5. The first frame's line
        // from 0 to 4.5 crosses both targets but not the wall; the second frame reaches it.
        auto* first = AddBox(world, "First", "Enemies", {2, 0})->AddComponent<ShotTarget>();
        auto* second = AddBox(world, "Second", "Enemies", {3.5f, 0})->AddComponent<ShotTarget>();
        AddBox(world, "Wall", "Ground", {6, 0});
        SimpleProjectile* dart = AddDart(world, {0, 0}, Layers::GetMask({"Enemies", "Ground"}));
        dart->killMultipleTarget = multiple;
        dart->gameObject().SetActive(false);
        dart->Initialize(owner, {1, 0}, {0, 0}, false, false, 35, 270);  // 4.5 units a frame
        dart->gameObject().SetActive(true);
        world.Step();

        ASSERT_EQ(first->damage, std::vector<int>{35});
        EXPECT_EQ(first->instigator, owner);
        EXPECT_EQ(first->force, Vec2{});
        EXPECT_NEAR(first->point.x, 1.5f, 1e-3f);
        EXPECT_EQ(second->damage.size(), multiple ? 1u : 0u);
        EXPECT_EQ(dart->gameObject().activeSelf(), multiple);

        // A bullet that flies on ends at the wall, hurting nobody twice.
        world.Step(2);
        EXPECT_FALSE(dart->gameObject().activeSelf());
        EXPECT_EQ(first->damage.size(), 1u);
        EXPECT_EQ(second->damage.size(), multiple ? 1u : 0u);
    }
}

TEST(AttackProjectile, HomingBulletFindsATargetOffItsLine) {
    for (bool radar : {false, true}) {
        SCOPED_TRACE(radar ? "homing" : "straight");
        test::HeroTestScene world(false);
        GameObject* owner = world.scene().CreateGameObject("Owner");
        // The bat's lower edge is at y 1.25, so a flight along y 0 passes under it.
        auto* bat = AddBox(world, "Bat", "Enemies", {4, 1.5f}, {0.5f, 0.5f})->AddComponent<ShotTarget>();
        SimpleProjectile* dart = AddDart(world, {0, 0}, Layers::GetMask({"Enemies"}));
        dart->gameObject().SetActive(false);
        dart->Initialize(owner, {1, 0}, {0, 0}, true, radar, 20, 6);
        dart->gameObject().SetActive(true);
        world.Step(12);  // 0.2 s: homing is not on yet
        EXPECT_FALSE(dart->isUseRadar);
        EXPECT_NEAR(dart->transform().position().y, 0, 1e-4f);
        // The dart is at x 1.2 by now, about 3.2 units from the bat, and 60 frames carry it 6
        // units, which leaves room for a curved path.
        world.Step(60);
        EXPECT_EQ(dart->isUseRadar, radar);
        EXPECT_EQ(bat->damage.size(), radar ? 1u : 0u);
        EXPECT_EQ(dart->gameObject().activeSelf(), !radar);
    }
}

TEST(AttackProjectile, ShippedDartPushesACrateAndVanishesAtAWall) {
    test::HeroTestScene world(false);
    world.Step();
    const PrefabRef dartPrefab{Resources::LoadPrefab("prefabs/player/Dart.json"), {}};
    const PrefabRef hitEffect{Resources::LoadPrefab("prefabs/core/HitEffect.json"), {}};
    SpawnSystemHelper::PreloadObject(dartPrefab, 2);
    SpawnSystemHelper::PreloadObject(hitEffect, 2);
    // The floor's top is at y 0, and the wall's near side is at x 7.5, from y 0 to 4.
    AddBox(world, "Floor", "Ground", {0, -0.5f}, {30, 1});
    AddBox(world, "Wall", "Ground", {8, 2}, {1, 4});
    auto crate = Resources::LoadPrefab("prefabs/player/PushableCrate.json");
    ASSERT_TRUE(crate);
    SimpleGravityObject* box =
        Instantiate(world.scene(), *crate, {3, 0.5f})->GetComponent<SimpleGravityObject>();
    GameObject* hero = world.scene().CreateGameObject("Hero");
    world.Step(5);

    // Position and launch come before activation, so the flight starts at `from`. The returned
    // pointer is still read after a hit, which works because a spent dart is deactivated and not
    // deleted.
    auto throwDart = [&](Vec2 from) {
        GameObject* d = SpawnSystemHelper::GetNextObject(dartPrefab, false);
        d->transform().SetPosition(from);
        auto* p = d->GetComponent<SimpleProjectile>();
        p->Initialize(hero, {1, 0}, {0, 0}, false, false, 30, 10);
        d->SetActive(true);
        return p;
    };
    SimpleProjectile* dart = throwDart({1, 0.5f});
    // 9 frames cover the 1.5 units, the other 2 are slack.
    world.Step(11);  // 1.5 units to the crate at 10 units a second
    EXPECT_FALSE(dart->gameObject().activeSelf());
    EXPECT_GT(box->velocity.x, 0);  // pushed away from the thrower
    EXPECT_EQ(test::ActiveCopies(hitEffect), 1);

    SimpleProjectile* high = throwDart({5, 2.5f});  // over the crate, into the wall at x 7.5
    world.Step(30);
    EXPECT_FALSE(high->gameObject().activeSelf());
    // One frame moves the dart 10 / 60 = 0.17 units, so the tolerance allows about one frame's
    // travel around the wall's side.
    EXPECT_NEAR(high->transform().position().x, 7.5f, 0.2f);
}

}  // namespace ms
