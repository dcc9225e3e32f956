#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/IListener.h"
#include "enemies/ArrowProjectile.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyGrounded.h"
#include "enemies/EnemyScene.h"
#include "enemies/Grenade.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SmartProjectileAttack.h"
#include "level/Block.h"
#include "mechanics/Controller2D.h"
#include "mechanics/SimpleProjectile.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

using test::DamageProbe;
using test::EnemyScene;
using test::Template;
using Weapon = EnemyGrounded::WeaponsType;

constexpr const char* kFrame = "art/effects/hit_spark_0.svg";

// The parameters the enemy sets and a short clip per trigger; "throw" calls AnimFire and
// "spawn" AnimSpawn at their first frame, as the weapon enemies' clips do.
std::shared_ptr<const AnimatorController> WeaponClips() {
    using nlohmann::json;
    json parameters = json::array({{{"name", "speed"}, {"type", "float"}}});
    json states = json::array();
    states.push_back({{"name", "idle"}, {"clip", {{"frames", {kFrame}}, {"fps", 12}, {"loop", true}}}});
    json anyState = json::array();
    const auto add = [&](const char* trigger, const char* event) {
        parameters.push_back({{"name", trigger}, {"type", "trigger"}});
        json clip = {{"frames", {kFrame, kFrame}}, {"fps", 12}};
        if (event) clip["events"] = json::array({{{"time", 0}, {"function", event}}});
        states.push_back(
            {{"name", trigger}, {"clip", clip}, {"transitions", {{{"to", "idle"}, {"exitTime", 1}}}}});
        anyState.push_back({{"to", trigger}, {"conditions", {{{"param", trigger}}}}});
    };
    add("attack", nullptr);
    add("throw", "AnimFire");
    add("spawn", "AnimSpawn");
    add("hurt", nullptr);
    add("die", nullptr);
    // What the cannon's launcher sets on the same animator.
    for (const char* t : {"fire", "idle"}) parameters.push_back({{"name", t}, {"type", "trigger"}});
    const json j = {
        {"parameters", parameters}, {"anyState", anyState}, {"states", states}, {"defaultState", "idle"}};
    return AnimatorController::FromJson(j, "test/weapon_enemy.controller.json");
}

// A weapon enemy standing at `feet` with the test clips, a sensor looking 6 units ahead from
// 0.6 above its feet, and a muzzle, a throw point, a spawn point and a melee point 0.6 ahead.
// Its first frame comes with the next step.
EnemyGrounded* AddArmed(EnemyScene& level, Vec2 feet, Weapon weapon, bool faceRight = true) {
    GameObject* o = level.AddEnemyBody(feet, "Armed");
    o->GetComponent<Animator>()->UseController(WeaponClips());
    auto* e = o->AddComponent<EnemyGrounded>();
    e->attackType = weapon;
    GameObject* hand = level.scene().CreateGameObject("Hand", &o->transform());
    hand->transform().SetLocalPosition({0.6f, 0.6f});
    e->meleePoint = e->rangePoint = e->throwPosition = e->spawnPoint = hand;
    auto* sensor = o->AddComponent<CheckTargetHelper>();
    sensor->checkPoint = hand;
    sensor->numberLineCheck = 0;
    sensor->detectDistance = 6;
    sensor->targetLayer = Layers::GetMask({"Player"});
    if (weapon == Weapon::Fire) e->rangeprojectile = Template("prefabs/enemies/EnemyBullet.json");
    e->_Grenade = Template("prefabs/enemies/EnemyGrenade.json");
    e->spawnObj = Template("prefabs/level/Coin.json");
    if (weapon == Weapon::FireProjectileObj) {
        auto* cannon = o->AddComponent<SmartProjectileAttack>();
        cannon->arrow = Template("prefabs/enemies/Arrow.json");
        cannon->shootingTarget = SmartProjectileAttack::ShootingTarget::DetectedTarget;
        cannon->firePoint = hand;
    }
    if (!faceRight) {
        Vec2 s = o->transform().localScale();
        s.x = -s.x;
        o->transform().SetLocalScale(s);
    }
    return e;
}

// What a weapon leaves in the scene: every time an object matching `made` becomes active
// (a fresh one or a pooled one handed out again) counts once.
class Births {
  public:
    Births(EnemyScene& level, std::function<bool(const GameObject&)> made)
        : level_(level), made_(std::move(made)) {
        Look();
        count = 0;
    }
    void Run(float seconds) {
        for (int f = 0; f < static_cast<int>(std::lround(seconds * 60)); ++f) {
            level_.Step();
            Look();
        }
    }
    int count = 0;

  private:
    void Look() {
        for (const GameObject* o : level_.scene().objects()) {
            if (!made_(*o)) continue;
            const bool active = o->activeInHierarchy() && !o->IsBeingDestroyed();
            bool& was = active_[o->GetInstanceID()];
            if (active && !was) ++count;
            was = active;
        }
    }
    EnemyScene& level_;
    std::function<bool(const GameObject&)> made_;
    std::map<int, bool> active_;
};

template <class T>
std::function<bool(const GameObject&)> With() {
    return [](const GameObject& o) { return o.GetComponent<T>() != nullptr; };
}

float X(const Component& c) {
    return c.transform().position().x;
}

// With attackOnStart every weapon acts each attackRate seconds without looking, except where
// the weapon itself sets the pace: a landed blow holds the brute for another attackRate, and
// the cannon, whose rate counter is never reset, fires whenever its launcher has reloaded
// (1 s of shootRate + 0.2 s) instead of every 2 s.
TEST(EnemyGrounded, EachWeaponAttacksAtItsRate) {
    struct Case {
        const char* name;
        Weapon weapon;
        float rate, seconds;
        int expected;
    };
    for (const Case& c : {
             Case{"fire: t = 1, 2, 3, 4", Weapon::Fire, 1, 4.5f, 4},
             Case{"fire, slower", Weapon::Fire, 2, 4.5f, 2},
             Case{"throw", Weapon::Throw, 1, 4.5f, 4},
             Case{"spawn", Weapon::Spawn, 1, 4.5f, 4},
             Case{"melee: blows land at 1.1 and 3.2", Weapon::Melee, 1, 4.5f, 2},
             Case{"cannon: 2.0, 3.2, 4.5", Weapon::FireProjectileObj, 2, 4.8f, 3},
         }) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        EnemyGrounded* e = AddArmed(level, {10, 0}, c.weapon);
        e->moveSpeed = 0;
        e->attackOnStart = true;
        e->attackRate = c.rate;
        e->maxSpawnActive = 100;
        // The melee victim stands in the blow's circle; the cannon lobs at a mark on the floor.
        GameObject* victim =
            level.AddTarget({c.weapon == Weapon::Melee ? 10.6f : 30.f, 0.6f}, "Player", "Victim");
        if (auto* cannon = e->GetComponent<SmartProjectileAttack>()) cannon->fixedTarget = victim;
        std::function<bool(const GameObject&)> made;
        switch (c.weapon) {
            case Weapon::Fire:
                made = [](const GameObject& o) { return o.name() == "EnemyBullet"; };
                break;
            case Weapon::Throw:
                made = With<Grenade>();
                break;
            case Weapon::Spawn:
                made = [](const GameObject& o) { return o.name() == "Coin"; };
                break;
            case Weapon::FireProjectileObj:
                made = With<ArrowProjectile>();
                break;
            default:
                made = [](const GameObject&) { return false; };
        }
        Births births(level, made);
        births.Run(c.seconds);
        const int seen = c.weapon == Weapon::Melee ? victim->GetComponent<DamageProbe>()->hits : births.count;
        EXPECT_EQ(seen, c.expected);
        if (c.weapon == Weapon::Spawn) EXPECT_EQ(static_cast<int>(e->activeSpawnedObj.size()), c.expected);
    }
}

// Seeing the hero, each weapon makes its own thing in front of the enemy, and the enemy
// stands still while it sees the hero.
TEST(EnemyGrounded, EachWeaponMakesItsThingTowardTheHero) {
    for (bool faceRight : {true, false}) {
        SCOPED_TRACE(faceRight ? "facing right" : "facing left");
        const float side = faceRight ? 1.f : -1.f;
        EnemyScene level;
        level.PlacePlayer({0, 0});
        const Vec2 at{-3 * side, 0};
        EnemyGrounded* gun = AddArmed(level, at + Vec2{0, 0}, Weapon::Fire, faceRight);
        gun->attackRate = 0.2f;
        gun->bulletDamage = 2;
        gun->bulletSpeed = 4;
        level.Step();
        EXPECT_EQ(gun->_direction, (Vec2{side, 0})) << "the direction follows the facing";
        level.Run(0.3f);
        EXPECT_TRUE(gun->isDetectingPlayer);
        EXPECT_EQ(X(*gun), at.x) << "stands while it sees the hero";
        GameObject* bullet = level.Find("EnemyBullet");
        ASSERT_NE(bullet, nullptr);
        const auto* shot = bullet->GetComponent<SimpleProjectile>();
        EXPECT_EQ(shot->Owner(), &gun->gameObject());
        EXPECT_EQ(shot->Direction(), (Vec2{side, 0}));
        EXPECT_EQ(shot->Damage, 2);
        EXPECT_EQ(shot->Speed, 4);
        gun->gameObject().SetActive(false);
        bullet->SetActive(false);  // the hero is needed for what follows

        EnemyGrounded* thrower = AddArmed(level, at, Weapon::Throw, faceRight);
        thrower->attackRate = 0.1f;
        Births grenades(level, With<Grenade>());
        grenades.Run(0.15f);
        ASSERT_EQ(grenades.count, 1);
        GameObject* pot = nullptr;
        for (GameObject* o : level.scene().objects())
            if (o->GetComponent<Grenade>() && !o->IsBeingDestroyed()) pot = o;
        ASSERT_NE(pot, nullptr);
        const Vec2 v = pot->GetComponent<Rigidbody2D>()->velocity;
        EXPECT_GT(v.x * side, 0.f) << "lobbed forward";
        EXPECT_GT(v.y, 0.f) << "and up";
        thrower->gameObject().SetActive(false);

        EnemyGrounded* hive = AddArmed(level, at, Weapon::Spawn, faceRight);
        hive->attackRate = 0.1f;
        hive->maxSpawnActive = 2;
        level.Run(1);
        ASSERT_EQ(hive->activeSpawnedObj.size(), 2u) << "no more than maxSpawnActive";
        hive->activeSpawnedObj[0]->SetActive(false);
        level.Step();
        EXPECT_EQ(hive->activeSpawnedObj.size(), 1u) << "a gone one is dropped from the list";
        level.Run(0.2f);
        EXPECT_EQ(hive->activeSpawnedObj.size(), 2u) << "and its place is taken";
    }
}

// The brute's blow lands after meleeAttackCheckPlayer on what stands in its circle, and the
// brute stands for the blow and the attack period after it.
TEST(EnemyGrounded, TheMeleeBlowLandsAfterItsDelay) {
    EnemyScene level;
    EnemyGrounded* brute = AddArmed(level, {10, 0}, Weapon::Melee);
    brute->moveSpeed = 0;
    brute->attackOnStart = true;
    brute->attackRate = 0.5f;
    brute->meleeAttackCheckPlayer = 0.25f;
    brute->meleeDamage = 13;
    auto* victim = level.AddTarget({10.6f, 0.6f}, "Player", "Victim")->GetComponent<DamageProbe>();
    auto* beside = level.AddTarget({12, 0.6f}, "Player", "Beside")->GetComponent<DamageProbe>();
    level.Run(0.55f);
    EXPECT_FALSE(brute->isPlaying) << "swinging";
    EXPECT_EQ(victim->hits, 0);
    level.Run(0.25f);
    EXPECT_EQ(victim->hits, 1);
    EXPECT_EQ(victim->total, 13);
    EXPECT_EQ(victim->lastInstigator.Get(), &brute->gameObject());
    EXPECT_EQ(beside->hits, 0) << "outside the 0.7 circle";
    EXPECT_FALSE(brute->isPlaying) << "holds for attackRate after the blow";
    level.Run(0.5f);
    EXPECT_TRUE(brute->isPlaying);
}

// The patrol walks to a limit, a wall or a ledge, stands there waitingTurn and turns round.
TEST(EnemyGrounded, PatrolTurnsAfterWaitingTurn) {
    struct Case {
        const char* name;
        bool ledge, canFall;
        float stopsBefore;  // it waits at an x below this
    };
    for (const Case& c : {Case{"limit", false, false, 12.1f}, Case{"ledge", true, false, 12.0f},
                          Case{"may fall off", true, true, 0}}) {
        SCOPED_TRACE(c.name);
        EnemyScene level;
        GameObject* floor = nullptr;
        if (c.ledge) floor = level.Ground({10, 4.5f}, {4, 1});  // a platform from x = 8 to 12, top y = 5
        EnemyGrounded* e = AddArmed(level, {10, c.ledge ? 5.f : 0.f}, Weapon::None);
        e->localLimitRight = c.ledge ? 10 : 2;
        e->canBeFallDown = c.canFall;
        e->waitingTurn = 0.5f;
        level.Step();
        EXPECT_EQ(e->limitRight, c.ledge ? 20.f : 12.f);
        if (c.canFall) {
            level.Run(2);
            EXPECT_LT(e->transform().position().y, 4.f) << "walked off the ledge";
            continue;
        }
        ASSERT_TRUE(level.RunUntil([&] { return e->isWaiting; }, 2));
        const float stop = X(*e);
        EXPECT_LT(stop, c.stopsBefore);
        EXPECT_GT(stop, c.stopsBefore - 0.6f);
        level.Run(0.45f);
        EXPECT_TRUE(e->isWaiting);
        EXPECT_NEAR(X(*e), stop, 0.02f) << "stands while waiting";
        EXPECT_EQ(e->_direction.x, 1.f);
        level.Run(0.1f);
        EXPECT_FALSE(e->isWaiting);
        EXPECT_EQ(e->_direction.x, -1.f);
        EXPECT_LT(e->transform().localScale().x, 0.f) << "turned round";
        level.Run(0.5f);
        EXPECT_LT(X(*e), stop - 0.3f) << "walks back";
        (void)floor;
    }
}

// A hit stuns for sockingTime: the enemy stands, shoots nothing, and walks on afterwards. A
// Block's hit kills at full health.
TEST(EnemyGrounded, AHitStunsAndABlockKills) {
    EnemyScene level;
    EnemyGrounded* e = AddArmed(level, {10, 0}, Weapon::Fire);
    e->localLimitRight = 20;
    e->attackOnStart = true;
    e->attackRate = 0.1f;
    e->sockingTime = 0.5f;
    level.Run(0.3f);
    e->TakeDamage(10, Vec2{6, 2}, nullptr, Vec2{});
    EXPECT_TRUE(e->isSocking);
    EXPECT_EQ(e->currentHealth, 40.f);
    ASSERT_NE(e->healthBar.Get(), nullptr);
    const float at = X(*e);
    Births shots(level, [](const GameObject& o) { return o.name() == "EnemyBullet"; });
    shots.Run(0.05f);  // the shot whose clip had begun before the hit
    shots.count = 0;
    shots.Run(0.4f);
    EXPECT_EQ(X(*e), at) << "the force does not move a stunned enemy";
    EXPECT_EQ(shots.count, 0);
    shots.Run(0.3f);
    EXPECT_FALSE(e->isSocking);
    EXPECT_GT(shots.count, 0);
    EXPECT_GT(X(*e), at + 0.1f);

    GameObject* block = level.scene().CreateGameObject("Block");
    block->AddComponent<Block>();
    e->TakeDamage(1, Vec2{}, block, Vec2{});
    EXPECT_TRUE(e->isDead);
}

// A chaser sets off when its sensor sees the hero and flies straight at a point
// offsetPlayerY above the hero at chaseSpeed; a hidden hero is waited for 5 above its hiding
// place, and the chase goes on when the hero comes out. Without isAllowChasingPlayer the
// flyer patrols.
TEST(EnemyGrounded, AFlyerChasesTheHero) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        EnemyScene level;
        level.PlacePlayer({0, 0});
        EnemyGrounded* drone = AddArmed(level, {6, 3}, Weapon::None, false);
        drone->gravity = 0;
        drone->GetComponent<Controller2D>()->HandlePhysic = false;
        drone->isAllowChasingPlayer = allowed;
        drone->chaseSpeed = 3;
        drone->localLimitLeft = 20;
        auto* sensor = drone->GetComponent<CheckTargetHelper>();
        sensor->checkTargetType = CheckTargetHelper::CheckTargetType::Circle;
        sensor->radius = 8;
        level.Step();
        EXPECT_EQ(drone->isChasing, allowed);
        const Vec2 from = drone->transform().position();
        level.Run(1);
        const Vec2 to = drone->transform().position();
        if (!allowed) {
            EXPECT_FLOAT_EQ(to.y, from.y) << "patrols level";
            continue;
        }
        EXPECT_NEAR(Vec2::Distance(from, to), 3, 0.06f);
        EXPECT_EQ(drone->_directionFace, -1.f);
        const Vec2 aim = Vec2{0, 0.5f} - from;
        const Vec2 went = to - from;
        EXPECT_NEAR(went.x * aim.y - went.y * aim.x, 0, 0.01f) << "straight at the point above the hero";
        level.Run(3);
        const Vec2 hero = level.player()->transform().position();
        EXPECT_LE(Vec2::Distance(drone->transform().position(), hero), drone->finishDistance + 0.06f);
        EXPECT_LT(drone->transform().localScale().x, 0.f) << "faces the hero on its left";

        // The hero's own update puts it back on "Player" every frame: held still while hidden.
        level.player()->SetEnabled(false);
        level.player()->gameObject().SetLayer(Layers::NameToLayer("HidingZone"));
        level.Step();
        EXPECT_FALSE(drone->isChasing);
        EXPECT_TRUE(drone->detectToWaiting);
        level.Run(3);
        EXPECT_NEAR(Vec2::Distance(drone->transform().position(), hero + Vec2{0, 5}), 0, 0.01f);
        level.player()->SetEnabled(true);
        level.player()->gameObject().SetLayer(Layers::NameToLayer("Player"));
        level.Step();
        EXPECT_TRUE(drone->isChasing);
        level.Run(2);
        EXPECT_LE(Vec2::Distance(drone->transform().position(), hero), drone->finishDistance + 0.06f);
    }
}

// The three deaths, each leaving the BonusItem where the enemy died: NORMAL keeps the body 1 s,
// BLOWUP shows DestroyEffect and removes it at once, FALLOUT pops it up and drops it through
// the floor.
TEST(EnemyGrounded, DeathByEachBehaviourLeavesTheBonus) {
    struct Case {
        DIEBEHAVIOR die;
        bool bodyAfterAFrame;
    };
    for (const Case& c : {Case{DIEBEHAVIOR::NORMAL, true}, Case{DIEBEHAVIOR::BLOWUP, false},
                          Case{DIEBEHAVIOR::FALLOUT, true}}) {
        SCOPED_TRACE(EnumNames<DIEBEHAVIOR>::names[static_cast<int>(c.die)]);
        EnemyScene level;
        EnemyGrounded* e = AddArmed(level, {10, 0}, Weapon::None);
        e->dieBehavior = c.die;
        e->BonusItem = Template("prefabs/level/Coin.json");
        e->DestroyEffect = Template("prefabs/core/ExplosionEffect.json");
        level.Run(0.2f);
        const Handle<GameObject> body = &e->gameObject();
        const Vec2 at = e->transform().position();
        const int blasts = level.Count("ExplosionEffect");
        e->TakeDamage(30, Vec2{}, nullptr, Vec2{});
        EXPECT_FALSE(e->isDead);
        e->TakeDamage(30, Vec2{}, nullptr, Vec2{});
        EXPECT_TRUE(e->isDead);
        EXPECT_FALSE(e->GetComponent<BoxCollider2D>()->enabled());
        GameObject* coin = level.Find("Coin");
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->transform().position(), at);
        EXPECT_EQ(level.Count("ExplosionEffect") - blasts, c.die == DIEBEHAVIOR::BLOWUP ? 1 : 0);
        e->TakeDamage(30, Vec2{}, nullptr, Vec2{});
        EXPECT_EQ(level.Count("Coin"), 1) << "a dead enemy takes no more hits";
        level.Step();
        ASSERT_EQ(body.Get() != nullptr, c.bodyAfterAFrame);
        if (!c.bodyAfterAFrame) continue;
        level.Run(0.6f);
        if (c.die == DIEBEHAVIOR::FALLOUT)
            EXPECT_LT(body->transform().position().y, -0.5f) << "through the floor";
        else
            EXPECT_EQ(body->transform().position(), at);
        level.Run(0.45f);
        EXPECT_EQ(body.Get(), nullptr) << "gone 1 s after the death";
    }
}

// Nothing moves or attacks while the hero is not playing or the stop-moving event holds the
// enemy (its animation halted too); all goes on afterwards.
TEST(EnemyGrounded, StopsWhileTheHeroIsNotPlaying) {
    enum class Hold { HeroPaused, StopMoving };
    for (Hold hold : {Hold::HeroPaused, Hold::StopMoving}) {
        SCOPED_TRACE(hold == Hold::HeroPaused ? "hero paused" : "stop moving");
        EnemyScene level;
        level.PlacePlayer({0, 0});
        EnemyGrounded* e = AddArmed(level, {10, 0}, Weapon::Throw);
        e->localLimitRight = 20;
        e->attackOnStart = true;
        e->attackRate = 0.2f;
        level.Run(0.1f);
        if (hold == Hold::HeroPaused)
            level.player()->PausePlayer(true);
        else
            IListener::Broadcast(level.scene(), IListener::Event::IOnStopMovingOn);
        level.Step();
        const float at = X(*e);
        Births grenades(level, With<Grenade>());
        grenades.Run(1);
        EXPECT_EQ(X(*e), at);
        EXPECT_EQ(grenades.count, 0);
        EXPECT_EQ(e->GetComponent<Animator>()->enabled(), hold == Hold::HeroPaused);

        if (hold == Hold::HeroPaused)
            level.player()->PausePlayer(false);
        else
            IListener::Broadcast(level.scene(), IListener::Event::IOnStopMovingOff);
        grenades.Run(0.5f);
        EXPECT_GT(X(*e), at + 0.3f);
        EXPECT_GT(grenades.count, 0);
        EXPECT_TRUE(e->GetComponent<Animator>()->enabled());
    }
}

// The shipped kinds, met by the real hero standing in front of them, use their weapon through
// their own clips: the lizard's fire and the hive's mites come from the clip events, the
// brute's blow costs the hero a heart, and each kind's first frame names no missing part.
TEST(EnemyGrounded, TheShippedKindsUseTheirWeapons) {
    struct Case {
        const char* prefab;
        const char* made;  // the name of what the weapon leaves, or null for the hero's heart
        float seconds;
    };
    // The first attack waits one attackRate from the first frame (the gunner's default 2 s).
    for (const Case& c : {Case{"WeaponBrute", nullptr, 2.1f}, Case{"WeaponLizard", "WeaponFireball", 2.6f},
                          Case{"WeaponPotter", "WeaponPot", 2.8f}, Case{"WeaponGunner", "WeaponShell", 2.3f},
                          Case{"WeaponHive", "WeaponMite", 4.5f}}) {
        SCOPED_TRACE(c.prefab);
        LogCapture log;
        EnemyScene level;
        level.PlacePlayer({0, 0});
        auto asset = Resources::LoadPrefab(std::string("prefabs/enemies/") + c.prefab + ".json");
        ASSERT_TRUE(asset);
        const float x = c.made ? 4.f : 1.2f;
        GameObject* o = Instantiate(level.scene(), *asset, {x, 0});
        ASSERT_NE(o, nullptr);
        o->transform().SetLocalScale({-1, 1});  // facing the hero
        const int hearts = level.player()->Health();
        const std::string made = c.made ? c.made : "";
        Births births(level, [&made](const GameObject& g) { return !made.empty() && g.name() == made; });
        births.Run(c.seconds);
        if (c.made)
            EXPECT_GE(births.count, 1);
        else
            EXPECT_EQ(level.player()->Health(), hearts - 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace ms
