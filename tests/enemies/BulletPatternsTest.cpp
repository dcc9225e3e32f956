#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/EnemyScene.h"
#include "enemies/FallingProjectileBullet.h"
#include "enemies/FallingProjectileBulletBullet.h"
#include "enemies/PathedProjectile.h"
#include "enemies/PathedProjectileSpawner.h"
#include "enemies/SmartProjectileAttack.h"
#include "enemies/SpreadBullet.h"
#include "mechanics/SimpleProjectile.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {
namespace {

using test::DamageProbe;
using test::EnemyScene;
using test::Template;

using Type = SmartProjectileAttack::ShootingType;

SmartProjectileAttack* AddCannon(EnemyScene& level, Vec2 at, Type type) {
    GameObject* o = level.scene().CreateGameObject("Cannon");
    o->transform().SetPosition(at);
    auto* cannon = o->AddComponent<SmartProjectileAttack>();
    cannon->shootingType = type;
    cannon->arrow = Template("prefabs/enemies/Arrow.json");
    GameObject* barrel = level.scene().CreateGameObject("Barrel", &o->transform());
    cannon->cannonBody = barrel;
    return cannon;
}

// The cannon's arrow, fired by physics, meets targets near and far, level with it and above
// it, whichever parameter the search may change.
TEST(SmartProjectileAttack, TheArcMeetsTheTarget) {
    struct Case {
        Type type;
        float force;  // FixedForce's launch speed
        Vec2 offset;  // target from the cannon
    };
    for (const Case& c : {
             Case{Type::FixedAngle, 0, {4, 0.5f}},
             Case{Type::FixedAngle, 0, {9, 0.5f}},
             Case{Type::FixedAngle, 0, {14, 2}},
             Case{Type::FixedAngle, 0, {-7, 1}},
             Case{Type::FixedForce, 12, {4, 0.5f}},
             Case{Type::FixedForce, 12, {9, 2}},
             Case{Type::FixedForce, 12, {-12, 0.5f}},
             Case{Type::FixedForce, 16, {18, 3}},
         }) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.type) << " to " << c.offset.x << "," << c.offset.y);
        EnemyScene level;
        level.PlacePlayer({-35, 0});
        const Vec2 at{10, 0.5f};
        SmartProjectileAttack* cannon = AddCannon(level, at, c.type);
        if (c.type == Type::FixedForce) cannon->force = c.force;
        GameObject* target = level.AddTarget(at + c.offset, "Player");
        cannon->fixedTarget = target;
        level.Step();
        ASSERT_TRUE(cannon->Shoot(nullptr));
        EXPECT_FALSE(cannon->Shoot(nullptr)) << "busy while aiming";
        EXPECT_TRUE(level.RunUntil([&] { return target->GetComponent<DamageProbe>()->hits > 0; }, 4))
            << "the arrow missed; last predicted point " << cannon->x1 << "," << cannon->y1;
        const float angle = cannon->cannonBody->transform().rotation();
        if (c.type == Type::FixedAngle) {
            EXPECT_NEAR(angle, c.offset.x > 0 ? 45 : 135, 0.01f)
                << "the elevation is fixed, on the target's side";
        } else {
            EXPECT_EQ(cannon->force, c.force) << "the speed is fixed";
        }
    }
}

// The search itself: where it starts, which way it steps, and that it keeps the best arc.
TEST(SmartProjectileAttack, TheSearch) {
    EnemyScene level;
    SmartProjectileAttack* cannon = AddCannon(level, {0, 0}, Type::FixedAngle);
    const float g = -9.81f;
    const float dt = 0.1f / 60;
    cannon->force = 50;  // a FixedAngle search starts again from speed 1 whatever it was
    const auto near = cannon->Search({0, 0}, {2, 0}, g, dt);
    EXPECT_NEAR(near.angle, 45, 1e-4f);
    // At 45 degrees the range is v^2/g: 2 units need sqrt(2 * 9.81) = 4.43, so the search
    // walks 1, 1.5, ... 4.5 and keeps the nearest of them.
    EXPECT_NEAR(near.speed, 4.5f, 1e-4f);
    EXPECT_EQ(near.candidates, 9) << "one candidate past the best one ends the search";
    EXPECT_LT(near.distance, 0.1f);

    cannon->shootingType = Type::FixedForce;
    cannon->force = 10;
    for (float side : {1.f, -1.f}) {
        SCOPED_TRACE(side);
        const auto aim = cannon->Search({0, 0}, {6 * side, 0}, g, dt);
        // Aiming straight at a target level with the cannon falls short; the angle climbs
        // away from the ground, 1 degree a step, on the target's side.
        EXPECT_EQ(aim.speed, 10);
        const float elevation = side > 0 ? aim.angle : 180 - aim.angle;
        EXPECT_NEAR(elevation, std::round(elevation), 1e-3f) << "whole steps of 1 degree";
        EXPECT_GT(elevation, 10);
        EXPECT_LT(elevation, 45) << "the low arc is met first";
        EXPECT_LT(aim.distance, 0.3f);
    }

    // A target on the first sample: distance 0 cannot be beaten, the first candidate stays.
    cannon->shootingType = Type::FixedForce;
    const auto start = cannon->Search({0, 0}, {0, 0}, g, dt);
    EXPECT_EQ(start.candidates, 2);
    EXPECT_EQ(start.distance, 0);

    // Without gravity the arc never falls: the sample guard ends each candidate.
    const auto flat = cannon->Search({0, 0}, {5, 3}, 0, dt);
    EXPECT_LT(flat.candidates, SmartProjectileAttack::kMaxCandidates);
}

// A DetectedTarget cannon aims at what it is handed, and at its fixed target without one.
// After a shot it is busy until shootRate has passed, then "idle" and 0.2 s more.
TEST(SmartProjectileAttack, TargetsAndReload) {
    EnemyScene level;
    level.PlacePlayer({-35, 0});
    SmartProjectileAttack* cannon = AddCannon(level, {10, 0.5f}, Type::FixedAngle);
    cannon->shootingTarget = SmartProjectileAttack::ShootingTarget::DetectedTarget;
    cannon->shootRate = 1;
    GameObject* fixed = level.AddTarget({4, 1}, "Player", "Fixed");
    GameObject* handed = level.AddTarget({16, 1}, "Player", "Handed");
    cannon->fixedTarget = fixed;
    level.Step();

    ASSERT_TRUE(cannon->Shoot(handed));
    EXPECT_TRUE(cannon->forceManualShoot);
    EXPECT_TRUE(cannon->isTargetRight);
    const float shotAt = Time::time();
    EXPECT_TRUE(level.RunUntil([&] { return cannon->isAvailable; }, 3));
    EXPECT_NEAR(Time::time() - shotAt, 1 + 0.2f, 0.1f);
    EXPECT_GT(handed->GetComponent<DamageProbe>()->hits, 0);
    EXPECT_EQ(fixed->GetComponent<DamageProbe>()->hits, 0);

    ASSERT_TRUE(cannon->Shoot(nullptr));
    EXPECT_FALSE(cannon->forceManualShoot);
    EXPECT_FALSE(cannon->isTargetRight);
    EXPECT_TRUE(level.RunUntil([&] { return fixed->GetComponent<DamageProbe>()->hits > 0; }, 3));
}

// The shipped turret: its barrel and muzzle are in place, and it lobs its arrow into what it
// is handed.
TEST(SmartProjectileAttack, TheShippedCannon) {
    EnemyScene level;
    level.PlacePlayer({-35, 0});
    GameObject* o = Instantiate(level.scene(), Template("prefabs/enemies/SmartCannon.json"), {10, 0});
    auto* cannon = o->GetComponent<SmartProjectileAttack>();
    ASSERT_NE(cannon, nullptr);
    ASSERT_NE(cannon->cannonBody.Get(), nullptr);
    ASSERT_NE(cannon->firePoint.Get(), nullptr);
    GameObject* target = level.AddTarget({3, 0.5f}, "Player");
    level.Step();
    ASSERT_TRUE(cannon->Shoot(target));
    EXPECT_TRUE(level.RunUntil([&] { return target->GetComponent<DamageProbe>()->hits > 0; }, 4));
    EXPECT_NEAR(cannon->cannonBody->transform().rotation(), 180 - 45, 0.01f) << "aimed left";
}

// A burst of N fires N bullets 360/N degrees apart, the first to the right, owned by the
// spreader, with its damage and speed; the spreader is off afterwards and fires again when
// switched on again.
TEST(SpreadBullet, AnEvenRing) {
    for (int n : {10, 4, 1}) {
        SCOPED_TRACE(n);
        EnemyScene level;
        const PrefabRef bullet = Template("prefabs/enemies/EnemyBullet.json");
        SpawnSystemHelper::PreloadObject(bullet, 2 * n);
        GameObject* o = level.scene().CreateGameObject("Spreader");
        o->SetActive(false);
        o->transform().SetPosition({10, 4});
        auto* spread = o->AddComponent<SpreadBullet>();
        spread->numberBullet = n;
        spread->damagePerBullet = 2;
        spread->bulletSpeed = 6;
        spread->projectile = bullet;
        for (int burst = 1; burst <= 2; ++burst) {
            o->SetActive(true);
            EXPECT_FALSE(o->activeSelf());
            std::vector<float> angles;
            for (GameObject* b : level.scene().objects()) {
                auto* p = b->GetComponent<SimpleProjectile>();
                if (!p || !b->activeInHierarchy() || p->Owner() != o) continue;
                EXPECT_EQ(p->Damage, 2);
                EXPECT_EQ(p->Speed, 6);
                const Vec2 d = p->Direction();
                float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
                if (a < -1e-3f) a += 360;
                angles.push_back(a);
            }
            ASSERT_EQ(static_cast<int>(angles.size()), burst * n);
            std::sort(angles.begin(), angles.end());
            for (int i = 0; i < n; ++i) {
                EXPECT_NEAR(angles[static_cast<size_t>(burst * i)], 360.f / n * i, 1e-3f);
            }
        }
    }
}

// The spawner sends a shot every fireRate seconds of play, only while the level plays; each
// flies to the destination at its speed and vanishes there.
TEST(PathedProjectile, TheSpawnerKeepsItsRateAndTheShotArrives) {
    EnemyScene level;
    GameObject* goal = level.scene().CreateGameObject("Goal");
    goal->transform().SetPosition({16, 3});
    GameObject* o = level.scene().CreateGameObject("Spawner");
    o->transform().SetPosition({10, 3});
    auto* spawner = o->AddComponent<PathedProjectileSpawner>();
    spawner->Destination = goal;
    spawner->Projectile = Template("prefabs/enemies/PathedProjectile.json");
    spawner->speed = 2;
    spawner->fireRate = 1;
    level.Step();
    const float start = Time::time();
    ASSERT_TRUE(level.RunUntil([&] { return level.Count("PathedProjectile") == 1; }, 2));
    EXPECT_NEAR(Time::time() - start, 1, 0.05f);
    GameObject* first = level.Find("PathedProjectile");
    const Handle<GameObject> firstShot = first;
    level.Run(0.5f);
    EXPECT_NEAR(first->transform().position().x, 11, 0.1f) << "2 units a second";
    EXPECT_EQ(first->transform().position().y, 3);
    // 6 units at 2 a second: gone once within 0.1 of the goal, at 2.95 s, while shots 2, 3 and 4 have
    // followed.
    level.Run(2.35f);
    ASSERT_TRUE(firstShot.Get() != nullptr) << Time::time() - start;
    level.Run(0.25f);
    EXPECT_FALSE(firstShot.Get()) << "it vanished at the destination";
    EXPECT_EQ(level.Count("PathedProjectile"), 3);

    level.game().State = GameManager::GameState::Dead;
    level.Run(2);
    EXPECT_EQ(level.Count("PathedProjectile"), 1) << "only the last shot flies on; no new ones out of play";
}

// Shot down: only when it can be killed; points only for a dart of the hero's.
TEST(PathedProjectile, ShotDownForPoints) {
    struct Case {
        const char* name;
        bool canBeKill;
        bool heroDart;
        bool gone;
        int points;
    };
    for (const Case& c :
         {Case{"hero's dart", true, true, true, 10}, Case{"enemy's shot", true, false, true, 0},
          Case{"cannot be killed", false, true, false, 0}}) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        GameObject* shot =
            Instantiate(level.scene(), Template("prefabs/enemies/PathedProjectile.json"), {5, 3});
        auto* pathed = shot->GetComponent<PathedProjectile>();
        pathed->canBeKill = c.canBeKill;
        GameObject* dart = level.scene().CreateGameObject("Dart");
        GameObject* enemy = level.scene().CreateGameObject("Shooter");
        dart->AddComponent<Projectile>()->Initialize(c.heroDart ? &level.player()->gameObject() : enemy,
                                                     {1, 0}, {}, false, false, 1, 0);
        const int before = level.game().Point;
        pathed->TakeDamage(1, {}, dart, {});
        level.Step();
        EXPECT_EQ(level.Count("PathedProjectile") == 0, c.gone);
        EXPECT_EQ(level.game().Point - before, c.points);
    }
}

GameObject* AddRow(EnemyScene& level, Vec2 at, int n, float space, float delay) {
    GameObject* o = level.scene().CreateGameObject("Row");
    o->transform().SetPosition(at);
    auto* row = o->AddComponent<FallingProjectileBullet>();
    row->bullet = Template("prefabs/enemies/FallingBullet.json");
    row->Init(n, delay, 10, space);
    return o;
}

// Four bullets 1.5 apart span 4.5 units centred on the placement and hang there for the
// delay; then they fall together and hurt what is below.
TEST(FallingProjectileBullet, TheRowWaitsItsDelayThenFalls) {
    EnemyScene level;
    level.PlacePlayer({-35, 0});
    GameObject* row = AddRow(level, {10, 5}, 4, 1.5f, 1);
    GameObject* below = level.AddTarget({12.25f, 0.5f}, "Player", "Below");
    level.Step();
    auto* r = row->GetComponent<FallingProjectileBullet>();
    ASSERT_EQ(r->bullets.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 p = r->bullets[i]->transform().position();
        EXPECT_NEAR(p.x, 7.75f + 1.5f * static_cast<float>(i), 1e-4f);
        EXPECT_EQ(p.y, 5);
    }
    level.Run(0.9f);
    for (auto& b : r->bullets) {
        EXPECT_EQ(b->transform().position().y, 5) << "still waiting";
        EXPECT_FALSE(b->allowMoving);
        b->TakeDamage(1, {}, nullptr, {});  // cannot be shot down before it falls
    }
    level.Step();
    EXPECT_EQ(level.Count("FallingBullet"), 4);
    level.Run(0.2f);
    for (auto& b : r->bullets) EXPECT_LT(b->transform().position().y, 5);
    EXPECT_TRUE(level.RunUntil([&] { return level.Count("FallingBullet") == 0; }, 1)) << "all met the floor";
    EXPECT_EQ(below->GetComponent<DamageProbe>()->hits, 1);
    EXPECT_EQ(row->transform().position().x, 7.75f) << "the row object stays";
}

// A falling bullet ignores the other bullets of its own row but not another row's; once
// falling it is shot down by any attack; it hurts the hero once.
TEST(FallingProjectileBullet, SiblingsPassAndTheHeroIsHurt) {
    EnemyScene level;
    level.PlacePlayer({10, 0});
    GameObject* row = AddRow(level, {10, 4}, 3, 0.1f, 0.1f);
    GameObject* other = AddRow(level, {20, 6}, 1, 1, 0);
    level.Step(2);
    auto& bullets = row->GetComponent<FallingProjectileBullet>()->bullets;
    auto& otherBullets = other->GetComponent<FallingProjectileBullet>()->bullets;
    ASSERT_EQ(otherBullets.size(), 1u);
    FallingProjectileBulletBullet* stranger = otherBullets[0].Get();
    ASSERT_EQ(bullets.size(), 3u);
    ASSERT_NE(stranger, nullptr);
    level.Run(0.1f);
    for (auto& b : bullets) ASSERT_TRUE(b.Get());
    ASSERT_TRUE(bullets[0]->allowMoving);
    bullets[0]->targetLayer = Layers::GetMask({"Player", "Ground", "Projectile"});
    bullets[0]->OnTriggerEnter2D(*bullets[1]->GetComponent<Collider2D>());
    level.Step();
    EXPECT_EQ(level.Count("FallingBullet"), 4) << "a sibling is passed through";
    bullets[0]->OnTriggerEnter2D(*stranger->GetComponent<Collider2D>());
    level.Step();
    EXPECT_FALSE(bullets[0].Get()) << "another row's bullet is a target on that layer";
    EXPECT_EQ(level.Count("FallingBullet"), 2) << "and, hit, it breaks as well";

    ASSERT_TRUE(bullets[2]->allowMoving);
    bullets[2]->TakeDamage(1, {}, nullptr, {});
    level.Step();
    EXPECT_FALSE(bullets[2].Get()) << "shot down in flight";

    const int health = level.player()->Health();
    EXPECT_TRUE(level.RunUntil([&] { return !bullets[1].Get(); }, 1));
    EXPECT_EQ(level.player()->Health(), health - 1);
}

}  // namespace
}  // namespace ms
