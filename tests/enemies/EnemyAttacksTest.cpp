#include <gtest/gtest.h>

#include <cmath>

#include "core/SpawnSystemHelper.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyScene.h"
#include "enemies/EnemyThrowAttack.h"
#include "enemies/Grenade.h"
#include "mechanics/SimpleProjectile.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/MeleeAttack.h"
#include "player/Player.h"

namespace ms {
namespace {

using test::EnemyScene;
using test::ProbeEnemy;
using test::Template;

void FaceLeft(Enemy& e) {
    if (e.isFacingRight()) e.TurnAround();
}

// A gun on the enemy, firing from 0.65 above its feet (the height of the hero's middle).
EnemyRangeAttack* AddGun(EnemyScene& level, Enemy& e, const PrefabRef& bullet) {
    auto* gun = e.gameObject().AddComponent<EnemyRangeAttack>();
    gun->bullet = bullet;
    GameObject* muzzle = level.scene().CreateGameObject("FirePoint", &e.transform());
    muzzle->transform().SetLocalPosition({0, 0.65f});
    gun->firePoint = muzzle;
    return gun;
}

// The sensor's three shapes, far from the hero (who stands at the origin): the fan of sight
// lines (6 of them, 1 unit apart at their far end, blocked by ground), the circle and the
// box, each mirrored by the look direction.
TEST(CheckTargetHelper, TheThreeShapes) {
    struct Case {
        const char* name;
        CheckTargetHelper::CheckTargetType type;
        int lines;
        Vec2 target;  // offset from the sensor
        int direction;
        bool wall;  // ground between the sensor and x + 2
        bool seen;
    };
    using T = CheckTargetHelper::CheckTargetType;
    for (const Case& c : {
             // Six lines leave no line through the middle: at 4 units they pass 0.4 above it.
             Case{"fan ahead", T::LookAHead, 5, {4, 0.4f}, 1, false, true},
             Case{"fan, the middle", T::LookAHead, 5, {4, 0}, 1, false, false},
             Case{"fan behind", T::LookAHead, 5, {4, 0.4f}, -1, false, false},
             Case{"fan to the left", T::LookAHead, 5, {-4, 0.4f}, -1, false, true},
             Case{"fan behind a wall", T::LookAHead, 5, {4, 0.4f}, 1, true, false},
             Case{"fan, top line", T::LookAHead, 5, {4.9f, 2.45f}, 1, false, true},
             Case{"fan, second line", T::LookAHead, 5, {4.9f, 1.47f}, 1, false, true},
             Case{"fan, between lines", T::LookAHead, 5, {4.9f, 1.96f}, 1, false, false},
             Case{"fan, bottom line", T::LookAHead, 5, {4.9f, -2.45f}, 1, false, true},
             Case{"three lines, middle", T::LookAHead, 2, {4.9f, 0}, 1, false, true},
             Case{"three lines, no second", T::LookAHead, 2, {4.9f, 1.47f}, 1, false, false},
             Case{"one line", T::LookAHead, 0, {4, 0}, 1, false, true},
             Case{"no lines", T::LookAHead, -1, {4, 0}, 1, false, false},
             Case{"circle ahead", T::Circle, 5, {3.5f, 0}, 1, false, true},
             Case{"circle mirrored", T::Circle, 5, {3.5f, 0}, -1, false, false},
             Case{"box ahead", T::Box, 5, {4.5f, 0.5f}, 1, false, true},
             Case{"box mirrored", T::Box, 5, {4.5f, 0.5f}, -1, false, false},
         }) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        const Vec2 eye{20, 3};
        GameObject* o = level.scene().CreateGameObject("Eye");
        o->transform().SetPosition(eye);
        auto* sensor = o->AddComponent<CheckTargetHelper>();
        sensor->checkTargetType = c.type;
        sensor->numberLineCheck = c.lines;
        sensor->targetLayer = Layers::GetMask({"Player"});
        sensor->blockTheViewLayer = Layers::GetMask({"Ground"});
        sensor->circleOffset = {-2, 0};  // the sign is the look direction's
        sensor->boxOffset = {3, 0};
        GameObject* target = level.AddTarget(eye + c.target, "Player");
        target->GetComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
        if (c.wall) level.Ground(eye + Vec2{2, 0}, {0.3f, 3});
        level.Step();
        GameObject* seen = sensor->CheckTarget(c.direction);
        EXPECT_EQ(seen == target, c.seen);
        EXPECT_EQ(sensor->dir, c.direction);
    }
}

// The manual fan has its own reach and sees through walls.
TEST(CheckTargetHelper, TheManualFanHasItsOwnReachAndNoBlocking) {
    EnemyScene level;
    GameObject* o = level.scene().CreateGameObject("Eye");
    o->transform().SetPosition({20, 3});
    auto* sensor = o->AddComponent<CheckTargetHelper>();
    sensor->targetLayer = Layers::GetMask({"Player"});
    sensor->blockTheViewLayer = Layers::GetMask({"Ground"});
    level.AddTarget({24, 3.4f}, "Player");
    level.Ground({22, 3}, {0.3f, 3});
    level.Step();
    EXPECT_EQ(sensor->CheckTarget(1), nullptr);
    EXPECT_TRUE(sensor->CheckTargetManual(1, 5));
    EXPECT_FALSE(sensor->CheckTargetManual(1, 3));
    EXPECT_FALSE(sensor->CheckTargetManual(-1, 5));
}

// A burst of three: each shot clears lastShoot 0.2 s later so the next fires at once; after
// the third the enemy waits shootingRate. The shots are aimed at the hero and hurt it.
TEST(EnemyRangeAttack, BurstsAndCooldown) {
    EnemyScene level;
    level.PlacePlayer({-30, 0});  // out of the way of the burst
    const PrefabRef bullet = Template("prefabs/enemies/EnemyBullet.json");
    SpawnSystemHelper::PreloadObject(bullet, 4);
    ProbeEnemy* e = level.AddEnemy({5, 0});
    EnemyRangeAttack* gun = AddGun(level, *e, bullet);
    gun->multiShoot = 3;
    gun->damage = 1;
    level.Step();
    level.Run(2.1f);
    FaceLeft(*e);

    EXPECT_TRUE(gun->AllowAction());
    EXPECT_FALSE(gun->AllowAction()) << "the rate holds";
    for (int shot = 1; shot <= 3; ++shot) {
        SCOPED_TRACE(shot);
        gun->Shoot();
        EXPECT_EQ(gun->multiShootCounter, shot % 3);
        EXPECT_EQ(level.Count("EnemyBullet"), std::min(shot, 3));
        level.Run(0.25f);
        if (shot < 3) {
            EXPECT_EQ(gun->lastShoot, 0.f) << "the next shot of the burst may fire at once";
            EXPECT_TRUE(gun->AllowAction());
        } else {
            EXPECT_GT(gun->lastShoot, 2.f);
            EXPECT_FALSE(gun->AllowAction()) << "a full burst waits shootingRate";
        }
    }
}

// Without aiming a shot flies straight ahead of the facing; with aiming, toward the hero.
TEST(EnemyRangeAttack, AimedOrStraight) {
    for (bool aim : {false, true}) {
        SCOPED_TRACE(aim);
        EnemyScene level;
        level.PlacePlayer({0, 3});
        const PrefabRef bullet = Template("prefabs/enemies/EnemyBullet.json");
        SpawnSystemHelper::PreloadObject(bullet, 1);
        ProbeEnemy* e = level.AddEnemy({5, 0});
        EnemyRangeAttack* gun = AddGun(level, *e, bullet);
        gun->allowAimPlayer = aim;
        level.Step();
        FaceLeft(*e);
        gun->Shoot();
        GameObject* shot = level.Find("EnemyBullet");
        ASSERT_NE(shot, nullptr);
        const Vec2 d = shot->GetComponent<SimpleProjectile>()->Direction();
        EXPECT_LT(d.x, 0.f);
        if (aim)
            EXPECT_GT(d.y, 0.3f) << "up toward the hero";
        else
            EXPECT_EQ(d.y, 0.f);
    }
}

// A shot that reaches the hero hurts it by the attack's damage.
TEST(EnemyRangeAttack, AShotHurtsTheHero) {
    EnemyScene level;
    const PrefabRef bullet = Template("prefabs/enemies/EnemyBullet.json");
    SpawnSystemHelper::PreloadObject(bullet, 1);
    ProbeEnemy* e = level.AddEnemy({5, 0});
    EnemyRangeAttack* gun = AddGun(level, *e, bullet);
    gun->damage = 1;
    gun->allowAimPlayer = false;
    level.Step();
    FaceLeft(*e);
    gun->Shoot();
    level.Run(0.6f);
    EXPECT_EQ(level.player()->Health(), level.player()->MaxHealth() - 1);
    EXPECT_EQ(level.Count("EnemyBullet"), 0) << "it ended on the hero";
}

// The hero's sword sends an enemy shot back at enemies; a dart shoots one down.
TEST(EnemyRangeAttack, ShotsAreDeflectedBySwordsAndShotDownByDarts) {
    EnemyScene level;
    const PrefabRef bullet = Template("prefabs/enemies/EnemyBullet.json");
    SpawnSystemHelper::PreloadObject(bullet, 2);
    ProbeEnemy* e = level.AddEnemy({6, 0});
    EnemyRangeAttack* gun = AddGun(level, *e, bullet);
    gun->allowAimPlayer = false;
    e->hitBehavior = HITBEHAVIOR::NONE;
    level.Step();
    FaceLeft(*e);
    gun->Shoot();
    GameObject* shot = level.Find("EnemyBullet");
    ASSERT_NE(shot, nullptr);
    auto* sword = level.player()->GetComponent<MeleeAttack>();
    ASSERT_NE(sword, nullptr);
    shot->transform().SetPosition(sword->MeleePoint->transform().position());
    level.Step();
    sword->Check4Hit();
    auto* p = shot->GetComponent<SimpleProjectile>();
    EXPECT_LT(p->Speed, 0.f) << "flies back";
    EXPECT_TRUE((p->LayerCollision.bits & Layers::GetMask({"Enemies"}).bits) != 0);
    level.Run(1);
    EXPECT_EQ(e->currentHealth, 70) << "the returned shot hurt its shooter";

    gun->Shoot();
    GameObject* second = level.Find("EnemyBullet");
    ASSERT_NE(second, nullptr);
    GameObject* dart = Instantiate(level.scene(), Template("prefabs/player/Dart.json"), {2, 0.65f});
    dart->SetActive(false);
    dart->GetComponent<SimpleProjectile>()->Initialize(&level.player()->gameObject(), {1, 0}, {}, false,
                                                       false, 30, 10);
    dart->SetActive(true);
    level.Run(0.3f);
    EXPECT_FALSE(second->activeSelf()) << "shot down";
    EXPECT_FALSE(dart->activeSelf());
    EXPECT_EQ(e->currentHealth, 70);
}

// The melee ray looks ahead only; the blow hurts what is in the circle; the attack ends
// 1 s after the blow's end.
TEST(EnemyMeleeAttack, LooksAheadHitsAndEnds) {
    EnemyScene level;
    ProbeEnemy* e = level.AddEnemy({1.5f, 0});
    auto* club = e->gameObject().AddComponent<EnemyMeleeAttack>();
    club->targetPlayer = Layers::GetMask({"Player"});
    club->detectDistance = 2;
    club->meleeDamage = 1;
    GameObject* eye = level.scene().CreateGameObject("Check", &e->transform());
    eye->transform().SetLocalPosition({0, 0.6f});
    club->checkPoint = eye;
    GameObject* blow = level.scene().CreateGameObject("Blow", &e->transform());
    blow->transform().SetLocalPosition({-0.8f, 0.6f});
    club->meleePoint = blow;
    level.Run(1.1f);  // past the first meleeRate
    EXPECT_TRUE(club->CheckPlayer(false));
    EXPECT_FALSE(club->CheckPlayer(true));
    EXPECT_TRUE(club->AllowAction());
    club->Action();
    EXPECT_FALSE(club->AllowAction());
    club->Check4Hit();
    EXPECT_EQ(level.player()->Health(), level.player()->MaxHealth() - 1);
    club->isAttacking = true;
    club->EndCheck4Hit();
    level.Run(0.9f);
    EXPECT_TRUE(club->isAttacking);
    level.Run(0.2f);
    EXPECT_FALSE(club->isAttacking);
}

// A throw leaves at angleThrow facing right and at 135 degrees facing left, with the
// thrower's fuse, damage and radius; the range check, or none with ThrowAuto.
TEST(EnemyThrowAttack, AnglesRangeAndTheGrenadeItMakes) {
    EnemyScene level;
    ProbeEnemy* e = level.AddEnemy({3, 0});
    auto* arm = e->gameObject().AddComponent<EnemyThrowAttack>();
    arm->targetPlayer = Layers::GetMask({"Player"});
    arm->radiusDetectPlayer = 2;
    arm->angleThrow = 50;
    arm->delayWhenContactGround = 0.7f;
    arm->makeDamage = 7;
    arm->radius = 2.5f;
    level.Step();
    arm->Action();
    EXPECT_EQ(arm->lastShoot, -999.f) << "no grenade, no throw";
    EXPECT_FALSE(arm->CheckPlayer()) << "the hero is 3 units off";
    arm->throwAction = EnemyThrowAttack::ThrowAction::ThrowAuto;
    EXPECT_TRUE(arm->CheckPlayer());

    arm->_Grenade = Template("prefabs/enemies/EnemyGrenade.json");
    arm->Action();
    EXPECT_EQ(arm->lastShoot, Time::time());
    for (bool right : {true, false}) {
        GameObject* g = arm->Throw(right);
        ASSERT_NE(g, nullptr);
        EXPECT_FLOAT_EQ(g->transform().rotation(), right ? 50.f : 135.f);
        const Grenade* grenade = g->GetComponent<Grenade>();
        EXPECT_EQ(grenade->delayBlowOnGrounded, 0.7f);
        EXPECT_EQ(grenade->makeDamage, 7);
        EXPECT_EQ(grenade->radius, 2.5f);
    }
    level.Run(0.3f);
    for (GameObject* o : level.scene().objects())
        if (o->name() == "EnemyGrenade") {
            const float vx = o->GetComponent<Grenade>()->transform().position().x - 3;
            EXPECT_NE(vx, 0.f) << "pushed off";
        }
}

// A minion appears on the ground ahead, the count of the living holds the calls, and over
// a pit the call waits (retrying) until there is ground.
TEST(EnemyCallMinion, CallsOnGroundAndKeepsCount) {
    EnemyScene level;
    GameObject* minion = level.scene().CreateGameObject("Minion");
    minion->transform().SetPosition({0, 100});
    ProbeEnemy* e = level.AddEnemy({10, 0});
    auto* caller = e->gameObject().AddComponent<EnemyCallMinion>();
    caller->minion = PrefabRef{{}, minion};
    caller->layerAsGround = Layers::GetMask({"Ground"});
    caller->numberMinionMax = 1;
    level.Step();
    EXPECT_GE(caller->delaySpawn, 3.f);
    EXPECT_LE(caller->delaySpawn, 6.f);
    EXPECT_FALSE(caller->CanCallMinion()) << "the first pause";
    caller->lastCallTime = -10;
    ASSERT_TRUE(caller->CanCallMinion());
    caller->CallMinion(true);
    ASSERT_EQ(caller->listEnemy.size(), 1u);
    const Vec2 at = caller->listEnemy[0]->transform().position();
    EXPECT_GE(at.x, 11.f);
    EXPECT_LE(at.x, 13.f);
    EXPECT_NEAR(at.y, 0.1f, 1e-3f);
    EXPECT_EQ(caller->numberEnemyLive(), 1);
    caller->lastCallTime = -10;
    EXPECT_FALSE(caller->CanCallMinion()) << "one living minion is the most";
    level.scene().Destroy(caller->listEnemy[0].Get());
    level.Step();
    EXPECT_EQ(caller->numberEnemyLive(), 0);
    EXPECT_TRUE(caller->CanCallMinion());

    e->transform().SetPosition({45, 0});  // past the end of the floor
    caller->CallMinion(true);
    EXPECT_TRUE(caller->isSpawning);
    level.Run(0.5f);
    EXPECT_TRUE(caller->isSpawning) << "still looking for ground";
    EXPECT_FALSE(caller->CanCallMinion());
    e->transform().SetPosition({10, 0});
    level.Run(0.15f);
    EXPECT_FALSE(caller->isSpawning);
    EXPECT_EQ(caller->numberEnemyLive(), 1);
}

}  // namespace
}  // namespace ms
